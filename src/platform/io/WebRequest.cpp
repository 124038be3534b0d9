/*
 * Runs one read on its own thread and hands the outcome over through a shared future. The
 * constructor starts the worker, which takes the URL through load() and readUrl() to the
 * local-file or the archive reader. The accessors look only at the future, so they don't wait for
 * the read. Failures climb as Results to load(), which puts the URL in front of the reason.
 */
#include "platform/io/WebRequest.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/io/ZipArchive.h"

namespace zindelo {

WebRequest::WebRequest(std::string url, BackgroundWork* work, Reader reader)
    : url_(std::move(url)) {
  std::promise<Outcome> promise;
  outcome_ = promise.get_future().share();
  // Begun on the caller's thread, so the work is already counted when the constructor returns,
  // even if the worker has not run yet.
  BackgroundWork::Token token = work ? work->begin() : BackgroundWork::Token{};
  // The worker holds its own copy of the URL and owns the reader, promise and token, so it touches
  // no member of this object.
  worker_ = std::thread([url = url_, reader = std::move(reader), promise = std::move(promise),
                         token = std::move(token)]() mutable {
    promise.set_value(load(url, reader));
    // Only now: whoever waited for the work must find the request done.
    token = BackgroundWork::Token{};
  });
}

WebRequest::~WebRequest() {
  // A std::thread destroyed while still joinable would terminate the program.
  worker_.join();
}

bool WebRequest::isDone() const {
  return outcome_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::string& WebRequest::error() const {
  static const std::string running;
  // The reference points into the shared outcome, so it lasts as long as the request.
  return isDone() ? outcome_.get().error : running;
}

const FileSystem::Bytes& WebRequest::bytes() const {
  static const FileSystem::Bytes running;
  return isDone() ? outcome_.get().bytes : running;
}

WebRequest::Outcome WebRequest::load(const std::string& url, const Reader& reader) {
  Result<FileSystem::Bytes> read = readUrl(url, reader);
  if (!read) return {"cannot load '" + url + "': " + read.error(), {}};
  return {{}, std::move(read).value()};
}

Result<FileSystem::Bytes> WebRequest::readUrl(const std::string& url, const Reader& reader) {
  if (url.starts_with(kArchiveScheme)) {
    return readArchiveEntry(std::string_view(url).substr(kArchiveScheme.size()));
  }
  if (url.starts_with(kFileScheme)) return readLocalFile(url.substr(kFileScheme.size()), reader);
  if (url.starts_with('/')) return readLocalFile(url, reader);
  const auto colon = url.find(':');
  if (colon == std::string::npos) return Failure{"no scheme"};
  return Failure{"unsupported scheme '" + url.substr(0, colon) + "'"};
}

Result<FileSystem::Bytes> WebRequest::readLocalFile(const std::filesystem::path& path,
                                                    const Reader& reader) {
  if (path.empty()) return Failure{"no file path"};
  // A folder, device or pipe is no file to load; a pipe would also hold the worker for good.
  std::error_code ec;
  // A missing path passes this test and goes to the reader, whose error then gives the cause.
  if (std::filesystem::exists(path, ec) && !FileSystem::isFile(path)) {
    return Failure{"not a file"};
  }
  return reader(path);
}

Result<FileSystem::Bytes> WebRequest::readArchiveEntry(std::string_view location) {
  // "/d/x.zip!/assets/a.png" splits into the archive "/d/x.zip" and the entry "assets/a.png".
  const auto separator = location.find(kArchiveSeparator);
  if (separator == std::string_view::npos) {
    return Failure{"no \"!/\" between the archive and the entry"};
  }
  const std::filesystem::path file = location.substr(0, separator);
  if (file.empty()) return Failure{"no archive path"};
  auto archive = ZipArchive::open(file);
  if (!archive) return Failure{archive.error()};
  return archive->read(location.substr(separator + kArchiveSeparator.size()));
}

}  // namespace zindelo
