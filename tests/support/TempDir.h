#pragma once
// A folder of a test's own: made fresh and unique under the system's
// temporary folder (TMPDIR), removed with everything in it when it goes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace zindelo::testutil {

class TempDir {
 public:
  // `label` goes into the folder's name, to tell whose leftovers are whose.
  explicit TempDir(std::string_view label = "test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zindelo-" + std::string(label) + "-XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("TempDir: cannot make a folder like " + pattern);
    path_ = std::filesystem::canonical(pattern);
  }
  ~TempDir() {
    makeRemovable(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, an absolute path without symbolic links.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }

  // Writes `bytes` to the file at `relative`, making its folders; the file's path.
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) ADD_FAILURE() << "TempDir: cannot write " << file;
    return file;
  }

 private:
  // A test may leave folders without write or search rights (to make writes
  // fail); give them back, without following links out of the folder.
  static void makeRemovable(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code statusError;
      if (fs::is_directory(it->symlink_status(statusError))) makeRemovable(it->path());
    }
  }

  std::filesystem::path path_;
};

}  // namespace zindelo::testutil
