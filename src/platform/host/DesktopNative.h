#pragma once
// Hands the desktop's native classes to an engine: the bridge with the
// player class and the gallery plug-in (albums in `picturesFolder`, the
// media index in the persistent data folder, replies to the scene object
// native::kGalleryReplyObject), the gallery's picker as a service, and the
// share sheet over the desktop's applications (shared files in the
// persistent data folder's kShareFolder).
// The gallery's Browse opens `chooser` (the desktop's file chooser) where it
// is given, else the in-app picker; OpenCamera takes its stills with the
// engine's camera devices (DeviceStillCamera, a service polled in the input
// phase) into the persistent data folder's kCameraFolder.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/native/FileChooser.h"

namespace zindelo {

class Engine;

inline constexpr const char* kShareFolder = "Shared";
inline constexpr const char* kCameraFolder = "Camera";

// The desktop's file chooser where the bus at `busAddress` has its portal; none otherwise. Only
// for a window run: a script cannot answer a desktop dialog.
std::unique_ptr<FileChooser> desktopFileChooser(const std::string& busAddress);

void attachDesktopNative(Engine& engine, const std::filesystem::path& picturesFolder,
                         std::unique_ptr<FileChooser> chooser = nullptr);

}  // namespace zindelo
