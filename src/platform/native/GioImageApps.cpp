/*
 * Asks GIO for the applications registered for PNG files, lists them as share targets and starts
 * one on a file. Listing and opening both walk a fresh PngApps, so an id from an earlier list() is
 * looked up again and fails if its application has gone since.
 */
#include "platform/native/GioImageApps.h"

#include <memory>
#include <string_view>

#include "platform/native/GioHandles.h"

namespace zindelo {

namespace {

using gio::takeMessage;
template <class T>
using GOwned = gio::Owned<T>;
using GChars = gio::Chars;

// The applications for PNG files, owned, freed with the list.
class PngApps {
 public:
  // GIO hands over both the list and a reference to each application, and the destructor gives
  // back both. A copy would free them twice, hence no copying.
  PngApps() : apps_(g_app_info_get_all_for_type(GioImageApps::kPngType)) {}
  ~PngApps() { g_list_free_full(apps_, g_object_unref); }
  PngApps(const PngApps&) = delete;
  PngApps& operator=(const PngApps&) = delete;

  template <class Visit>
  void forEach(Visit visit) const {
    for (GList* app = apps_; app; app = app->next) {
      auto* info = static_cast<GAppInfo*>(app->data);
      // An application without an id has no desktop file to be found again by.
      if (const char* id = g_app_info_get_id(info)) visit(info, std::string_view(id));
    }
  }

 private:
  GList* apps_;
};

// A themed icon gives its first name, the preferred one, and a file icon gives its local path. The
// result is empty when there is neither, for instance when the icon's file has no local path.
std::string iconOf(GAppInfo* app) {
  GIcon* icon = g_app_info_get_icon(app);
  if (icon && G_IS_THEMED_ICON(icon)) {
    const char* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
    if (names && names[0]) return names[0];
  }
  if (icon && G_IS_FILE_ICON(icon)) {
    GChars path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
    if (path) return path.get();
  }
  return {};
}

}  // namespace

std::vector<ShareTarget> GioImageApps::list() const {
  std::vector<ShareTarget> targets;
  // The temporary PngApps lives until this statement ends, so what the target needs is copied into
  // strings here.
  PngApps().forEach([&targets](GAppInfo* app, std::string_view id) {
    targets.push_back({std::string(id), g_app_info_get_display_name(app), iconOf(app)});
  });
  return targets;
}

Result<void> GioImageApps::open(const std::string& appId, const std::filesystem::path& file) {
  // Looked up among the PNG applications only: an id of any other program starts nothing.
  GOwned<GAppInfo> chosen;
  PngApps().forEach([&](GAppInfo* app, std::string_view id) {
    // The extra reference keeps the chosen application alive after PngApps drops its own at the
    // end of this statement.
    if (!chosen && id == appId) chosen.reset(G_APP_INFO(g_object_ref(app)));
  });
  if (!chosen) return Failure{"no application '" + appId + "' opens PNG files here"};
  GOwned<GFile> handed(g_file_new_for_path(file.c_str()));
  // A one-element list on the stack is enough: the launch only reads it, and handed still owns the
  // file.
  GList files{handed.get(), nullptr, nullptr};
  GError* error = nullptr;
  if (!g_app_info_launch(chosen.get(), &files, nullptr, &error)) {
    return Failure{std::string(g_app_info_get_display_name(chosen.get())) +
                   " did not start: " + takeMessage(error)};
  }
  return {};
}

Result<void> GioImageApps::showFolder(const std::filesystem::path& folder) {
  GOwned<GFile> shown(g_file_new_for_path(folder.c_str()));
  GChars uri(g_file_get_uri(shown.get()));
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.get(), nullptr, &error)) {
    return Failure{"the folder " + folder.string() + " cannot be shown: " + takeMessage(error)};
  }
  return {};
}

}  // namespace zindelo
