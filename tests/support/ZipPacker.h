#pragma once
// Zip archives made in a test with the library itself: the expansion files
// and damaged archives the readers are tried on.

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zindelo::testutil {

struct PackedEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  bool deflated = true;
};

// Packs `entries` into `file`, replacing what is there.
inline void packZip(const std::filesystem::path& file, const std::vector<PackedEntry>& entries) {
  int code = 0;
  zip* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const PackedEntry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             e.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

inline std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace zindelo::testutil
