#include "platform/io/WebRequest.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace zindelo {

WebRequest::WebRequest(std::string url, Reader reader)
    : url_(std::move(url)),
      outcome_(std::async(std::launch::async, &WebRequest::load, url_, std::move(reader))) {}

bool WebRequest::isDone() const {
  return outcome_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::string& WebRequest::error() const {
  static const std::string running;
  return isDone() ? outcome_.get().error : running;
}

const FileSystem::Bytes& WebRequest::bytes() const {
  static const FileSystem::Bytes running;
  return isDone() ? outcome_.get().bytes : running;
}

WebRequest::Outcome WebRequest::load(const std::string& url, const Reader& reader) {
  if (!url.starts_with(kFileScheme)) {
    const auto colon = url.find(':');
    const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    return {"cannot load '" + url +
                "': " + (scheme.empty() ? "no scheme" : "unsupported scheme '" + scheme + "'"),
            {}};
  }
  const std::filesystem::path path = url.substr(kFileScheme.size());
  if (path.empty()) return {"cannot load '" + url + "': no file path", {}};
  // A folder, device or pipe is no file to load; a pipe would also hold the worker for good.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !FileSystem::isFile(path))
    return {"cannot load '" + url + "': not a file", {}};
  Result<FileSystem::Bytes> read = reader(path);
  if (!read) return {"cannot load '" + url + "': " + read.error(), {}};
  return {{}, std::move(read).value()};
}

}  // namespace zindelo
