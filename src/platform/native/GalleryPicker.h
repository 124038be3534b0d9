#pragma once
// The gallery's picker while it is open: who asked, so the choice can be
// answered to them. One picker is open at a time; opening another closes
// the first as cancelled. The answer is a reply for the bridge to send.
// A service of its own, so whatever plays the user (the in-app picker panel,
// the script step `pick`) can answer it, through answerTo().

#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/native/NativeReplyQueue.h"

namespace zindelo {

class NativeBridge;

class GalleryPicker {
 public:
  static constexpr const char* kCancelled = "the picture choice was cancelled";

  // Opens the picker for `replyObject`; the cancel reply of the one it closes, if one was open.
  std::optional<NativeReply> open(std::string replyObject);
  bool isOpen() const { return replyObject_.has_value(); }
  // Closes the picker with the chosen file (OnPickComplete) or none (OnFailure, cancelled);
  // fails when no picker is open.
  Result<NativeReply> answer(const std::optional<std::string>& path);
  // answer(), its reply sent through `bridge` to whoever opened the picker (it arrives in the
  // bridge's next input phase); fails, sending nothing, when no picker is open.
  Result<void> answerTo(NativeBridge& bridge, const std::optional<std::string>& path);

 private:
  std::optional<std::string> replyObject_;
};

}  // namespace zindelo
