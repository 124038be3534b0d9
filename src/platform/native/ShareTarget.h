#pragma once
// One place a shared picture can go, as the share sheet lists it.

#include <string>

namespace zindelo {

struct ShareTarget {
  std::string id;           // what share() takes; stable while the target is installed
  std::string displayName;  // in the user's language, as the target names itself
  // A themed icon name ("folder", "org.example.Viewer"), or an absolute path to an icon file
  // (it begins with "/"); empty when the target has none.
  std::string icon;

  friend bool operator==(const ShareTarget&, const ShareTarget&) = default;
};

}  // namespace zindelo
