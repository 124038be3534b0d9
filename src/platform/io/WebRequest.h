#pragma once
// A load of one URL, done off the main thread: the caller starts it, polls
// isDone() once per frame (a stepped routine's WaitUntil) and then reads
// error() and bytes(). Served:
//   - "file://" + an absolute path, and a plain absolute path, taken as they
//     stand (paths handed over by the gallery are plain, so nothing is
//     percent-decoded);
//   - "jar:file://" + ARCHIVE + "!/" + ENTRY: ENTRY read out of the zip
//     ARCHIVE (a split package's expansion file), the first "!/" ending the
//     archive's path. The archive is opened afresh for each request, on the
//     worker, since an archive serves one thread.
// Given the engine's BackgroundWork, the read is counted there while it runs,
// so a run on the simulated clock sees it done in the next frame on every
// machine. Dropping a request waits for its read to end.

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Result.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

class WebRequest {
 public:
  using Reader = std::function<Result<FileSystem::Bytes>(const std::filesystem::path&)>;

  static constexpr std::string_view kFileScheme = "file://";
  static constexpr std::string_view kArchiveScheme = "jar:file://";
  static constexpr std::string_view kArchiveSeparator = "!/";

  // Starts the load at once; `reader` reads a local file on the worker (tests hand in their own).
  explicit WebRequest(std::string url, BackgroundWork* work = nullptr,
                      Reader reader = &FileSystem::readAllBytes);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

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
  static Result<FileSystem::Bytes> readUrl(const std::string& url, const Reader& reader);
  static Result<FileSystem::Bytes> readLocalFile(const std::filesystem::path& path,
                                                 const Reader& reader);
  static Result<FileSystem::Bytes> readArchiveEntry(std::string_view location);

  std::string url_;
  std::shared_future<Outcome> outcome_;
  std::thread worker_;
};

}  // namespace zindelo
