/*
 * Keeps the name of the object waiting for a picture and turns the choice into a reply addressed
 * to it. The picker counts as open exactly while replyObject_ is set.
 */
#include "platform/native/GalleryPicker.h"

#include <utility>

#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"

namespace zindelo {

std::optional<NativeReply> GalleryPicker::open(std::string replyObject) {
  std::optional<NativeReply> closed;
  // Must run before replyObject_ is overwritten, or the cancellation would go to the new asker.
  if (isOpen()) closed = *answer(std::nullopt);
  replyObject_ = std::move(replyObject);
  return closed;
}

Result<NativeReply> GalleryPicker::answer(const std::optional<std::string>& path) {
  if (!replyObject_) return Failure{"no picture picker is open"};
  // Taking the name also closes the picker, so a second answer fails instead of replying twice.
  std::string to = *std::exchange(replyObject_, std::nullopt);
  if (!path) return NativeReply{std::move(to), std::string(native::kOnFailure), kCancelled};
  return NativeReply{std::move(to), std::string(native::kOnPickComplete), *path};
}

Result<void> GalleryPicker::answerTo(NativeBridge& bridge, const std::optional<std::string>& path) {
  auto reply = answer(path);
  if (!reply) return Failure{reply.error()};
  bridge.reply(std::move(*reply));
  return {};
}

}  // namespace zindelo
