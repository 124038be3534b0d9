/*
 * Notes each gallery reply with its method, its argument and whether it came on the main thread,
 * so that tests can compare whole sequences.
 */
#include "platform/native/GalleryReplyProbe.h"

#include <thread>

namespace zindelo::testutil {

namespace {
// Set during static initialisation, which runs on the program's main thread before main.
const std::thread::id kMainThread = std::this_thread::get_id();
}

void GalleryReplyProbe::OnPickComplete(const std::string& path) {
  received.push_back({"OnPickComplete", path, std::this_thread::get_id() == kMainThread});
}
void GalleryReplyProbe::OnSaveComplete(const std::string& path) {
  received.push_back({"OnSaveComplete", path, std::this_thread::get_id() == kMainThread});
}
void GalleryReplyProbe::OnFailure(const std::string& message) {
  received.push_back({"OnFailure", message, std::this_thread::get_id() == kMainThread});
}

}  // namespace zindelo::testutil

using zindelo::testutil::GalleryReplyProbe;
// Replies name their operation as text, so these strings must match the names replies carry.
ZINDELO_REGISTER(GalleryReplyProbe) {
  r.operation("OnPickComplete", &GalleryReplyProbe::OnPickComplete)
      .operation("OnSaveComplete", &GalleryReplyProbe::OnSaveComplete)
      .operation("OnFailure", &GalleryReplyProbe::OnFailure);
}
