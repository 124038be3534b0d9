#include "platform/io/ZipArchive.h"

#include <zip.h>

#include <string>
#include <unordered_set>
#include <utility>

#include "platform/core/JsonDescription.h"

namespace zindelo {

namespace {

std::string libraryError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The entry's own error; libzip leaves it unset for some damage it notices only by its effect.
std::string entryError(zip_file_t* file, const char* otherwise) {
  zip_error_t* error = zip_file_get_error(file);
  if (error && zip_error_code_zip(error) != ZIP_ER_OK) return zip_error_strerror(error);
  return otherwise;
}

// Two entries of one name would let the one read depend on the reader: the archive is refused.
Result<void> checkNamesAreUnique(zip* archive, const std::string& name) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::unordered_set<std::string> seen;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!entry) return Failure{name + ": not a readable zip archive (an entry has no name)"};
    if (!seen.insert(entry).second) {
      return Failure{name + ": two entries are named '" + clipText(entry, kMaxDescriptionLength) +
                     "'"};
    }
  }
  return {};
}

struct CloseEntry {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

void ZipArchive::Close::operator()(zip* archive) const {
  zip_discard(archive);
}

Result<ZipArchive> ZipArchive::open(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return Failure{name + ": there is no archive file here"};
  }
  int code = 0;
  // A cut or garbled central directory is refused here, damaged data when its entry is read (its
  // checksum). Not ZIP_CHECKCONS: this libzip then refuses any entry whose local header gives its
  // sizes beside a data descriptor, as the build's packer (cmake -E tar) and Info-ZIP write them.
  zip* archive = zip_open(name.c_str(), ZIP_RDONLY, &code);
  if (!archive) return Failure{name + ": not a readable zip archive (" + libraryError(code) + ")"};
  std::unique_ptr<zip, Close> opened(archive);
  if (auto unique = checkNamesAreUnique(archive, name); !unique) return Failure{unique.error()};
  return ZipArchive(std::move(opened), name);
}

bool ZipArchive::isSafeEntryName(std::string_view entry) {
  if (entry.empty() || entry.front() == '/' || entry.back() == '/') return false;
  if (entry.find('\\') != std::string_view::npos || entry.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (start <= entry.size()) {
    std::size_t end = entry.find('/', start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view part = entry.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ZipArchive::contains(std::string_view entry) const {
  return isSafeEntryName(entry) &&
         zip_name_locate(archive_.get(), std::string(entry).c_str(), 0) >= 0;
}

Result<std::vector<std::uint8_t>> ZipArchive::read(std::string_view entry) const {
  const std::string where = name_ + "!/" + std::string(entry);
  if (!isSafeEntryName(entry)) return Failure{where + ": not a plain path inside the archive"};
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat(archive_.get(), std::string(entry).c_str(), 0, &info) != 0) {
    return Failure{where + ": no such entry in the archive"};
  }
  if (!(info.valid & ZIP_STAT_SIZE) || info.size > kMaxEntryBytes) {
    return Failure{where + ": the entry is too large to read"};
  }
  std::unique_ptr<zip_file_t, CloseEntry> file(zip_fopen_index(archive_.get(), info.index, 0));
  if (!file) {
    return Failure{where + ": cannot be opened (" + zip_strerror(archive_.get()) + ")"};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const zip_int64_t got = zip_fread(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      return Failure{where + ": damaged (" + entryError(file.get(), "its data cannot be read") +
                     ")"};
    }
    if (got == 0) return Failure{where + ": the entry ends early (damaged archive)"};
    done += static_cast<std::size_t>(got);
  }
  // The checksum is compared once the end is read: one more read reaches it.
  std::uint8_t extra = 0;
  const zip_int64_t past = zip_fread(file.get(), &extra, 1);
  if (past > 0) return Failure{where + ": damaged (longer than its recorded size)"};
  if (past < 0) {
    return Failure{where + ": damaged (" + entryError(file.get(), "its checksum does not match") +
                   ")"};
  }
  return bytes;
}

}  // namespace zindelo
