/*
 * Loads and saves a set of image targets as two files: an XML description naming the targets and a
 * binary file holding their grey pictures. Loading reads both files whole, parses each on its own
 * into entries and pictures, then joins them by picture number, so that the numbers can be checked
 * against the pictures really there. The first problem ends the load with a reason and no partial
 * list. Saving numbers the pictures in target order, which is the link the loader follows back.
 */
#include "platform/ar/ArDataset.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/core/JsonDescription.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kMagic = "ZARD";
// Shared by both files: the data file stores it as a word and the description as the root's
// version attribute, so changing it makes load refuse existing copies of either.
constexpr std::uint32_t kVersion = 1;
constexpr const char* kRootTag = "ZindeloImageTargets";
// Wider than any phone can hold up to a camera; guards the pose against nonsense.
constexpr double kMaxWidthMetres = 10;

// FNV-1a over the data file's bytes before the checksum: a flipped byte is caught, not just a
// short file.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
  // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. Writer and reader both come
  // through here, so any change to the steps makes existing data files fail their check.
  std::uint32_t hash = 2166136261u;
  for (auto byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// Appends the value low byte first whatever the processor's own order: 0x01020304 becomes 04 03 02
// 01. Reader::word undoes exactly this.
void putWord(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A bounds-checked cursor over bytes it does not own, which must outlive it. A read that does not
// fit returns false and moves nothing.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool word(std::uint32_t& value) {
    // offset_ never passes the size, so the subtraction cannot wrap; adding to the offset instead
    // could overflow for a huge count in take.
    if (bytes_.size() - offset_ < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i)
      value = (value << 8) | bytes_[offset_ + static_cast<std::size_t>(i)];
    offset_ += 4;
    return true;
  }
  // The span handed out views the original bytes, so the caller copies what it wants to keep.
  bool take(std::size_t count, std::span<const std::uint8_t>& out) {
    if (bytes_.size() - offset_ < count) return false;
    out = bytes_.subspan(offset_, count);
    offset_ += count;
    return true;
  }
  bool atEnd() const { return offset_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

Failure fail(const std::filesystem::path& file, const std::string& why) {
  return Failure{"AR dataset " + file.string() + ": " + why};
}

Result<std::vector<GreyImage>> parseData(const std::filesystem::path& file, const Bytes& bytes) {
  // The smallest size is 16 bytes: the magic, then version, count and checksum at four bytes each.
  // Testing it first keeps the magic comparison and the last four bytes within the buffer.
  if (bytes.size() < kMagic.size() + 12 ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic) {
    return fail(file, "not an image-target data file");
  }
  std::span<const std::uint8_t> all(bytes);
  Reader tail(all.last(4));
  std::uint32_t stored = 0;
  (void)tail.word(stored);
  // Checked before any field is interpreted, so a damaged version or count is reported as damage
  // and not as an odd value.
  if (stored != checksum(all.first(all.size() - 4))) {
    return fail(file, "truncated or damaged (checksum mismatch)");
  }
  // Leaves out the magic and the checksum. At least eight bytes remain after the size test, so
  // reading the version cannot fail.
  Reader in(all.subspan(kMagic.size(), all.size() - kMagic.size() - 4));
  std::uint32_t version = 0, count = 0;
  (void)in.word(version);
  if (version != kVersion) return fail(file, "unknown version " + std::to_string(version));
  if (!in.word(count) || count == 0) return fail(file, "holds no pictures");
  std::vector<GreyImage> images;
  // The count comes from the file, so nothing is reserved from it: one that is too large ends in
  // "truncated" once the bytes run out.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t width = 0, height = 0;
    if (!in.word(width) || !in.word(height)) return fail(file, "truncated");
    // The limits come before the multiplication below, which then gives at most 2048 x 2048 =
    // 4194304 bytes.
    if (width < ArDataset::kMinSide || height < ArDataset::kMinSide ||
        width > ArDataset::kMaxSide || height > ArDataset::kMaxSide) {
      return fail(file, "picture " + std::to_string(i) + " has an unusable size");
    }
    std::span<const std::uint8_t> pixels;
    if (!in.take(std::size_t{width} * height, pixels)) return fail(file, "truncated");
    images.push_back(
        {static_cast<int>(width), static_cast<int>(height), Bytes(pixels.begin(), pixels.end())});
  }
  if (!in.atEnd()) return fail(file, "has bytes after its last picture");
  return images;
}

// One line of the description, its picture still a bare index; load checks it against the number
// of pictures.
struct TargetEntry {
  std::string name;
  double widthMetres = 0;
  std::size_t image = 0;
};

// Accepts only text that is a number to its last character: "0.2" passes, while "0.2m" stops after
// three of four characters and fails. std::stod throws on text without a number or out of range,
// and reads "inf" and "nan", which the finite test refuses.
bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && std::isfinite(value);
}

// pugixml parses without recursing per character or per level, so a long tag, a long name or
// deep nesting costs only the (bounded) buffer it is read into.
Result<std::vector<TargetEntry>> parseDescription(const std::filesystem::path& file,
                                                  const Bytes& text) {
  const std::string close = std::string("</") + kRootTag + ">";
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  const pugi::xml_node root = document.child(kRootTag);
  // A file cut short usually shows up as a parse error with the root's closing tag absent, so that
  // case gets its own reason, ahead of the general XML error.
  if (parsed.status == pugi::status_end_element_mismatch ||
      (!parsed &&
       std::string_view(reinterpret_cast<const char*>(text.data()), text.size()).find(close) ==
           std::string_view::npos)) {
    return fail(file, "truncated (no closing " + close + ")");
  }
  if (!parsed) {
    return fail(file, std::string("not valid XML: ") + parsed.description() + " at byte " +
                          std::to_string(parsed.offset));
  }
  if (!root) return fail(file, "not an image-target description");
  // A missing attribute reads as empty text and is refused here too; the same holds for name,
  // width and image below.
  if (root.attribute("version").as_string() != std::to_string(kVersion)) {
    return fail(file, "unknown version");
  }

  std::vector<TargetEntry> entries;
  std::set<std::string> names;
  for (const pugi::xml_node target : root.children("ImageTarget")) {
    TargetEntry entry{target.attribute("name").as_string(), 0, 0};
    // Messages quote this clipped form, so an overlong name cannot flood them.
    const std::string shown = clipText(entry.name, kMaxDescriptionLength);
    if (entry.name.size() > ArDataset::kMaxNameBytes) {
      return fail(file, "target name \"" + shown + "\" is longer than " +
                            std::to_string(ArDataset::kMaxNameBytes) + " bytes");
    }
    double image = -1;
    // The insert both tests and records the name: its second result is false when an earlier
    // target took it.
    if (entry.name.empty() || !names.insert(entry.name).second) {
      return fail(file, "a target without a name, or a name twice: \"" + shown + "\"");
    }
    if (!parseNumber(target.attribute("width").as_string(), entry.widthMetres) ||
        entry.widthMetres <= 0 || entry.widthMetres > kMaxWidthMetres) {
      return fail(file, "target \"" + shown + "\" has no usable width in metres");
    }
    // A data file counts its pictures in 32 bits: a larger number names none, and would not
    // convert to an index.
    if (!parseNumber(target.attribute("image").as_string(), image) || image < 0 ||
        image != std::floor(image) || image > std::numeric_limits<std::uint32_t>::max()) {
      return fail(file, "target \"" + shown + "\" has no usable image number");
    }
    entry.image = static_cast<std::size_t>(image);
    entries.push_back(entry);
  }
  if (entries.empty()) return fail(file, "lists no targets");
  return entries;
}

// A name as an XML attribute value: what the reader decodes comes back as written.
std::string escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // An apostrophe can stay as it is because describe puts values in double quotes; the bytes
      // of longer UTF-8 characters pass through unchanged.
      default:
        out += c;
    }
  }
  return out;
}

std::string describe(const std::vector<ImageTarget>& targets) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += std::string("<") + kRootTag + " version=\"" + std::to_string(kVersion) + "\" data=\"" +
          ArDataset::kDataFile + "\">\n";
  // The image number is the target's position, so write must store the pictures in this same
  // order.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    char width[32];
    std::snprintf(width, sizeof width, "%.4f", targets[i].widthMetres);
    text += "  <ImageTarget name=\"" + escaped(targets[i].name) + "\" width=\"" + width +
            "\" image=\"" + std::to_string(i) + "\"/>\n";
  }
  return text + "</" + kRootTag + ">\n";
}

}  // namespace

Result<std::vector<ImageTarget>> ArDataset::load(const std::filesystem::path& folder) {
  const auto descriptionPath = FileSystem::join(folder, kDescriptionFile);
  const auto dataPath = FileSystem::join(folder, kDataFile);
  auto description = FileSystem::readSmallFile(descriptionPath, kMaxDescriptionBytes);
  // The file system's reasons name the file already.
  if (!description) return Failure{"AR dataset: " + description.error()};
  auto data = FileSystem::readSmallFile(dataPath, kMaxDataBytes);
  if (!data) return Failure{"AR dataset: " + data.error()};

  auto entries = parseDescription(descriptionPath, *description);
  if (!entries) return Failure{entries.error()};
  auto images = parseData(dataPath, *data);
  if (!images) return Failure{images.error()};

  std::vector<ImageTarget> targets;
  for (auto& entry : *entries) {
    if (entry.image >= images->size()) {
      return fail(descriptionPath, "target \"" + entry.name + "\" names picture " +
                                       std::to_string(entry.image) + ", which the data lacks");
    }
    // The picture is copied, not moved, because two targets may name the same one and the second
    // would otherwise find it emptied.
    targets.push_back({entry.name, entry.widthMetres, (*images)[entry.image]});
  }
  return targets;
}

Result<void> ArDataset::write(const std::filesystem::path& folder,
                              const std::vector<ImageTarget>& targets) {
  Bytes data(kMagic.begin(), kMagic.end());
  putWord(data, kVersion);
  putWord(data, static_cast<std::uint32_t>(targets.size()));
  for (const auto& target : targets) {
    putWord(data, static_cast<std::uint32_t>(target.image.width));
    putWord(data, static_cast<std::uint32_t>(target.image.height));
    data.insert(data.end(), target.image.pixels.begin(), target.image.pixels.end());
  }
  // The checksum is computed before putWord appends it, so it covers everything from the magic to
  // the last pixel, the same range parseData hashes.
  putWord(data, checksum(data));
  // The data goes first: if that fails, the description in the folder is left untouched.
  if (auto written = FileSystem::writeAllBytes(FileSystem::join(folder, kDataFile), data);
      !written) {
    return written;
  }
  const std::string text = describe(targets);
  return FileSystem::writeAllBytes(
      FileSystem::join(folder, kDescriptionFile),
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace zindelo
