#pragma once
// A load of one URL, done off the main thread: the caller starts it, polls
// isDone() once per frame (a stepped routine's WaitUntil) and then reads
// error() and bytes(). Only file:// URLs are served for now: "file://" and an
// absolute path, taken as it stands (paths handed over by the gallery are
// plain, so nothing is percent-decoded). Dropping a request waits for its
// read to end.

#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "platform/core/Result.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

class WebRequest {
 public:
  using Reader = std::function<Result<FileSystem::Bytes>(const std::filesystem::path&)>;

  static constexpr std::string_view kFileScheme = "file://";

  // Starts the load at once; `reader` reads a local file on the worker (tests hand in their own).
  explicit WebRequest(std::string url, Reader reader = &FileSystem::readAllBytes);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const;
  // Empty on success and while the load runs; otherwise what went wrong, naming the URL.
  const std::string& error() const;
  // The loaded bytes; empty on failure and while the load runs.
  const FileSystem::Bytes& bytes() const;

 private:
  struct Outcome {
    std::string error;
    FileSystem::Bytes bytes;
  };
  static Outcome load(const std::string& url, const Reader& reader);

  std::string url_;
  std::shared_future<Outcome> outcome_;
};

}  // namespace zindelo
