#pragma once
// Hands the desktop's native classes to an engine: the bridge with the
// player class and the gallery plug-in (albums in `picturesFolder`, the
// media index in the persistent data folder, replies to the scene object
// native::kGalleryReplyObject), the gallery's picker as a service, and the
// share sheet over the desktop's applications (shared files in the
// persistent data folder's kShareFolder).

#include <filesystem>

namespace zindelo {

class Engine;

inline constexpr const char* kShareFolder = "Shared";

void attachDesktopNative(Engine& engine, const std::filesystem::path& picturesFolder);

}  // namespace zindelo
