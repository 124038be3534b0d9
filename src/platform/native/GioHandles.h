#pragma once
// Owners for what GLib and GIO hand out, so every path frees it.

#include <gio/gio.h>

#include <memory>
#include <string>

namespace zindelo::gio {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectUnref>;

struct FreeChars {
  void operator()(char* text) const { g_free(text); }
};
using Chars = std::unique_ptr<char, FreeChars>;

// The reason GIO gave, freeing it.
inline std::string takeMessage(GError* error) {
  std::string message = error ? error->message : "no reason given";
  g_clear_error(&error);
  return message;
}

}  // namespace zindelo::gio
