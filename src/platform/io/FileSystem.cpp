#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace zindelo {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int err) {
  return std::string(what) + " '" + path.string() + "': " + std::generic_category().message(err);
}

std::string failure(std::string_view what, const std::filesystem::path& path,
                    const std::error_code& ec) {
  return std::string(what) + " '" + path.string() + "': " + ec.message();
}

// Closes on every early return; release() hands the descriptor back for a checked close.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Distinct temporary names for concurrent writers: the pid tells processes apart, the counter
// threads and calls; O_EXCL catches a leftover from a crashed process that had the same pid.
std::atomic<unsigned> temporaryCounter{0};

std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
  std::filesystem::path name = "." + target.filename().string() + ".tmp-" +
                               std::to_string(::getpid()) + "-" +
                               std::to_string(temporaryCounter.fetch_add(1));
  return target.parent_path() / name;
}

// What a non-regular file is, for the reason a write refuses it.
const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe (fifo)";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// What a read does with the bytes past its limit.
enum class PastLimit { Fails, Stops };

// Reads to the end rather than trusting the size: the file may grow. A file longer than `limit`
// bytes fails once the byte past the limit arrives, or is cut there when only its head is wanted.
Result<FileSystem::Bytes> readToEnd(int fd, const std::filesystem::path& path, std::size_t limit,
                                    PastLimit pastLimit) {
  FileSystem::Bytes bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
  }
  constexpr std::size_t chunk = std::size_t{64} * 1024;
  std::size_t size = 0;
  while (true) {
    if (pastLimit == PastLimit::Stops && size == limit) break;
    // One byte past the limit tells a longer file from one of exactly the limit.
    std::size_t extra = pastLimit == PastLimit::Fails ? 1 : 0;
    std::size_t wanted = limit - size < chunk ? limit - size + extra : chunk;
    bytes.resize(size + wanted);
    ssize_t n = ::read(fd, bytes.data() + size, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure{failure("cannot read", path, errno)};
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
    if (size > limit) {
      return Failure{"cannot read '" + path.string() + "': longer than " + std::to_string(limit) +
                     " bytes"};
    }
  }
  bytes.resize(size);
  return bytes;
}

// Only a regular file (links followed) is read. Opened without waiting (a pipe with no writer
// would block the open, a device the reads), then checked on what was opened, so a name swapped
// for a pipe after a check is refused as well. O_NOCTTY keeps a terminal ours.
Result<FileSystem::Bytes> readRegularFile(const std::filesystem::path& path, std::size_t limit,
                                          PastLimit pastLimit) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return Failure{failure("cannot open", path, errno)};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return Failure{failure("cannot read", path, errno)};
  if (!S_ISREG(info.st_mode)) {
    return Failure{"cannot read '" + path.string() + "': it is " + kindOf(info.st_mode)};
  }
  return readToEnd(file.get(), path, limit, pastLimit);
}

void syncFolder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; some file systems refuse this, and the data is safe anyway.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// The bytes in a new temporary file beside `target`, flushed to disk; nothing is left on failure.
// A `mode`, when given, is its permissions (an old file's kept).
Result<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& target,
                                                   std::span<const std::uint8_t> bytes,
                                                   std::optional<mode_t> mode) {
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporaryNameFor(target);
    // 0666 lets the umask decide, as for any new file; mkstemp would force 0600.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    return Failure{failure("cannot create a temporary file in", folder, errno)};
  }
  FileDescriptor file(fd);

  auto abandon = [&](std::string_view what, int err) {
    std::string error = failure(what, target, err);
    if (file.get() >= 0) ::close(file.release());
    ::unlink(temporary.c_str());
    return Result<std::filesystem::path>(Failure{std::move(error)});
  };

  if (mode) (void)::fchmod(file.get(), *mode);

  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(file.get(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write", errno);
    }
    // A zero-length write on a regular file means the device took nothing; don't spin.
    if (n == 0) return abandon("cannot write", ENOSPC);
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Without this a crash after the rename could leave an empty file where the old one was.
  if (::fsync(file.get()) != 0) return abandon("cannot flush", errno);
  // Network file systems may report a failed write only here. The descriptor is gone either way.
  if (::close(file.release()) != 0) return abandon("cannot write", errno);
  return temporary;
}

// rename() that fails with EEXIST rather than replace: the check and the rename are one step.
// A file system without RENAME_NOREPLACE gets a hard link and an unlink, which is as atomic.
int placeWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

bool FileSystem::isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

Result<void> FileSystem::checkRegularFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Failure{failure("cannot read", path, errno)};
  if (!S_ISREG(info.st_mode)) {
    return Failure{"cannot read '" + path.string() + "': it is " + kindOf(info.st_mode)};
  }
  return {};
}

Result<FileSystem::Bytes> FileSystem::readAllBytes(const std::filesystem::path& path) {
  return readRegularFile(path, SIZE_MAX, PastLimit::Fails);
}

Result<FileSystem::Bytes> FileSystem::readSmallFile(const std::filesystem::path& path,
                                                    std::size_t maxBytes) {
  return readRegularFile(path, maxBytes, PastLimit::Fails);
}

Result<FileSystem::Bytes> FileSystem::readHead(const std::filesystem::path& path,
                                               std::size_t maxBytes) {
  return readRegularFile(path, maxBytes, PastLimit::Stops);
}

Result<void> FileSystem::writeAllBytes(const std::filesystem::path& path,
                                       std::span<const std::uint8_t> bytes) {
  if (!path.has_filename()) return Failure{"cannot write '" + path.string() + "': not a file name"};

  // Only a regular file is replaced. The rename would put a file in place of a link (a
  // screenshot named /dev/stdout would take that name from the device, as root), a device or a
  // pipe, so any of those is left as it is and the write refused.
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    return Failure{"cannot write '" + path.string() + "': it is " + kindOf(old.st_mode) +
                   ", and only a regular file is written"};
  }
  const bool keepMode = exists;

  auto temporary = writeTemporaryBeside(
      path, bytes, keepMode ? std::optional<mode_t>(old.st_mode & 0777) : std::nullopt);
  if (!temporary) return Failure{temporary.error()};
  if (::rename(temporary->c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary->c_str());
    return Failure{failure("cannot replace", path, err)};
  }
  syncFolder(path.parent_path());
  return {};
}

Result<std::filesystem::path> FileSystem::writeNewFile(const std::filesystem::path& wanted,
                                                       std::span<const std::uint8_t> bytes,
                                                       std::string_view separator) {
  if (!wanted.has_filename())
    return Failure{"cannot write '" + wanted.string() + "': not a file name"};
  auto temporary = writeTemporaryBeside(wanted, bytes, std::nullopt);
  if (!temporary) return Failure{temporary.error()};
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    const std::filesystem::path candidate = numberedName(wanted, n, separator);
    if (placeWithoutReplacing(*temporary, candidate) == 0) {
      syncFolder(wanted.parent_path());
      return candidate;
    }
    if (errno != EEXIST) {
      const int err = errno;
      ::unlink(temporary->c_str());
      return Failure{failure("cannot put in place", candidate, err)};
    }
  }
  ::unlink(temporary->c_str());
  return Failure{"cannot write '" + wanted.string() + "': no free numbered name"};
}

Result<FileSystem::ClaimedName> FileSystem::claimNewName(const std::filesystem::path& wanted,
                                                         std::string_view temporarySuffix) {
  if (!wanted.has_filename())
    return Failure{"cannot claim '" + wanted.string() + "': not a file name"};
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    ClaimedName claimed;
    claimed.file = numberedName(wanted, n);
    claimed.temporary = claimed.file.parent_path() /
                        ("." + claimed.file.filename().string() + std::string(temporarySuffix));
    struct stat taken {};
    if (::lstat(claimed.file.c_str(), &taken) == 0) continue;
    const int fd = ::open(claimed.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return claimed;
    }
    if (errno != EEXIST) return Failure{failure("cannot create", claimed.temporary, errno)};
  }
  return Failure{"cannot claim '" + wanted.string() + "': no free numbered name"};
}

Result<void> FileSystem::moveIntoPlace(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  if (placeWithoutReplacing(from, to) != 0)
    return Failure{failure("cannot put in place", to, errno)};
  syncFolder(to.parent_path());
  return {};
}

std::filesystem::path FileSystem::numberedName(const std::filesystem::path& wanted, int n,
                                               std::string_view separator) {
  if (n <= 1) return wanted;
  return wanted.parent_path() / (wanted.stem().string() + std::string(separator) +
                                 std::to_string(n) + wanted.extension().string());
}

Result<void> FileSystem::checkDirectlyIn(const std::filesystem::path& entry,
                                         const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::weakly_canonical(entry, error);
  const std::filesystem::path realFolder =
      error ? std::filesystem::path() : std::filesystem::weakly_canonical(folder, error);
  if (error || real.parent_path() != realFolder) {
    return Failure{"'" + entry.string() + "' leads out of " + folder.string()};
  }
  return {};
}

Result<void> FileSystem::remove(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) return Failure{failure("cannot remove", path, ec)};
  return {};
}

Result<void> FileSystem::createDirectories(const std::filesystem::path& path) {
  if (path.empty()) return Failure{"cannot create a folder: empty path"};
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Check the outcome rather than trust every library version to refuse a file in the way.
  if (!ec) {
    const bool isFolder = std::filesystem::is_directory(path, ec);
    if (!ec && !isFolder) ec = std::make_error_code(std::errc::not_a_directory);
  }
  if (ec) return Failure{failure("cannot create folder", path, ec)};
  return {};
}

std::filesystem::path FileSystem::join(const std::filesystem::path& a,
                                       const std::filesystem::path& b) {
  std::string_view left = a.native();
  std::string_view right = b.native();
  if (left.empty()) return b;
  if (right.empty()) return a;
  while (!left.empty() && left.back() == '/') left.remove_suffix(1);
  while (!right.empty() && right.front() == '/') right.remove_prefix(1);
  std::string joined;
  joined.reserve(left.size() + 1 + right.size());
  joined.append(left).append("/").append(right);
  return joined;
}

}  // namespace zindelo
