#pragma once
// A small file system of a test's own, mounted on a fresh folder: a disk that fills (size=64k),
// or, remounted read-only, one that refuses writes even to root, whom folder permissions do not
// stop.
// Mounting needs root and a system that allows it; where it is refused, mounted() is false and
// reason() says why, for GTEST_SKIP.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace zindelo::testutil {

class TmpfsMount {
 public:
  // `options` as mount(8) takes them for tmpfs: "size=64k".
  explicit TmpfsMount(const std::string& options) {
    if (::mount("zindelo-test", folder_.path().c_str(), "tmpfs", kFlags, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
  }
  ~TmpfsMount() {
    // Detached, so a file a test still holds open does not keep the mount.
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  // What is there stays, and nothing more can be written.
  bool remountReadOnly() {
    return mounted_ && ::mount(nullptr, folder_.path().c_str(), nullptr,
                               MS_REMOUNT | MS_RDONLY | kFlags, nullptr) == 0;
  }

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  static constexpr unsigned long kFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

  TempDir folder_{"tmpfs"};
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace zindelo::testutil
