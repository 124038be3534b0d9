#pragma once
// Hands the desktop's native classes to an engine: the bridge with the
// player class and the gallery plug-in (albums in `picturesFolder`, the
// media index in the persistent data folder, replies to the scene object
// native::kGalleryReplyObject), and the gallery's picker as a service.

#include <filesystem>

namespace zindelo {

class Engine;

void attachDesktopNative(Engine& engine, const std::filesystem::path& picturesFolder);

}  // namespace zindelo
