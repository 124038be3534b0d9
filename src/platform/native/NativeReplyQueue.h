#pragma once
// Replies a native class sends by name (an operation of the scene object
// that asked, with one string), from whatever thread it answers on. The main
// thread takes them all once a frame.

#include <mutex>
#include <string>
#include <vector>

namespace zindelo {

struct NativeReply {
  std::string objectName;
  std::string method;
  std::string argument;
  friend bool operator==(const NativeReply&, const NativeReply&) = default;
};

class NativeReplyQueue {
 public:
  // Any thread.
  void push(NativeReply reply);
  // The replies pushed so far, oldest first; the queue is empty afterwards.
  std::vector<NativeReply> takeAll();

 private:
  std::mutex mutex_;
  std::vector<NativeReply> replies_;
};

}  // namespace zindelo
