/*
 * Passes replies between threads under one mutex; taking them only swaps in an empty vector, so
 * the lock is held briefly.
 */
#include "platform/native/NativeReplyQueue.h"

#include <utility>

namespace zindelo {

void NativeReplyQueue::push(NativeReply reply) {
  std::lock_guard lock(mutex_);
  replies_.push_back(std::move(reply));
}

std::vector<NativeReply> NativeReplyQueue::takeAll() {
  std::lock_guard lock(mutex_);
  return std::exchange(replies_, {});
}

}  // namespace zindelo
