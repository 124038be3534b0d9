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
#include <fstream>
#include <set>
#include <string>
#include <vector>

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
  bool remountReadOnly() { return remount(MS_RDONLY); }
  bool remountWritable() { return remount(0); }

  // Takes every free block with one file, kFillerName, so the next write finds the disk full;
  // removing it frees them again.
  void fill() const {
    std::ofstream filler(fillerPath(), std::ios::binary);
    const std::vector<char> block(1024, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  bool freeSpace() const { return std::filesystem::remove(fillerPath()); }
  std::filesystem::path fillerPath() const { return folder_.path() / kFillerName; }
  static constexpr const char* kFillerName = "filler";

  // Every file and folder on it, to show that a failed write left nothing behind.
  std::set<std::filesystem::path> entries() const {
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path()))
      found.insert(entry.path());
    return found;
  }

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  bool remount(unsigned long readOnly) {
    return mounted_ && ::mount(nullptr, folder_.path().c_str(), nullptr,
                               MS_REMOUNT | readOnly | kFlags, nullptr) == 0;
  }

  static constexpr unsigned long kFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

  TempDir folder_{"tmpfs"};
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace zindelo::testutil
