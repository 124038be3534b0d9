#pragma once
// The image-target dataset, two files in one folder: "Ludrin.xml" lists the
// targets (name, printed width, which picture) and "Ludrin.dat" holds the
// pictures. The pictures, not features, are stored, so the matcher's settings
// can change without a new dataset. Format in docs/FORMATS.md. A missing,
// truncated or foreign file fails the whole load with one reason.

#include <filesystem>
#include <vector>

#include "platform/ar/ImageTarget.h"
#include "platform/core/Result.h"

namespace zindelo {

class ArDataset {
 public:
  // The dataset folder, the same under the streaming-assets root and the persistent data folder.
  static constexpr const char* kFolderName = "ZindeloAR";
  static constexpr const char* kDescriptionFile = "Ludrin.xml";
  static constexpr const char* kDataFile = "Ludrin.dat";
  // Each side of a stored picture.
  static constexpr int kMinSide = 16;
  static constexpr int kMaxSide = 2048;
  // A target's name: what the tracker reports and a scene asks for, never a text.
  static constexpr std::size_t kMaxNameBytes = 255;
  // The files are read whole: a description lists a few targets; the data holds a few
  // pictures of at most 2048 x 2048.
  static constexpr std::size_t kMaxDescriptionBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxDataBytes = std::size_t{64} << 20;

  // The targets in the order the description lists them; at least one.
  static Result<std::vector<ImageTarget>> load(const std::filesystem::path& folder);
  // Writes both files into an existing folder (the dataset tool and tests use it).
  static Result<void> write(const std::filesystem::path& folder,
                            const std::vector<ImageTarget>& targets);
};

}  // namespace zindelo
