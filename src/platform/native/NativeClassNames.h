#pragma once
// The native classes the app calls, with their members and replies, by the
// names the native side gives them.

#include <string_view>

namespace zindelo::native {

// The application itself; `currentActivity` is a handle on the app's activity.
inline constexpr std::string_view kPlayerClass = "app.zindelo.Player";
inline constexpr std::string_view kCurrentActivity = "currentActivity";

// The gallery plug-in.
inline constexpr std::string_view kGalleryClass = "com.Vesk.ImageController.ImageController";
inline constexpr std::string_view kBrowse = "Browse";
inline constexpr std::string_view kOpenCamera = "OpenCamera";
inline constexpr std::string_view kGetFilePath = "GetFilePath";
inline constexpr std::string_view kMediaScanFile = "MediaScanFile";
// Its replies, to the scene object that carries the gallery bridge.
inline constexpr std::string_view kOnPickComplete = "OnPickComplete";
inline constexpr std::string_view kOnSaveComplete = "OnSaveComplete";
inline constexpr std::string_view kOnFailure = "OnFailure";
inline constexpr std::string_view kGalleryReplyObject = "ImagePickAndSave";

}  // namespace zindelo::native
