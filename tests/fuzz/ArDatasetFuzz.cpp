// The image-target dataset: one input holds both files, the description
// (Ludrin.xml) before the first kSeparator line and the pictures (Ludrin.dat)
// after it; scripts/fuzz seeds the corpus in this form.
#include "fuzz/FuzzTarget.h"
#include "platform/ar/ArDataset.h"

namespace {
constexpr std::string_view kSeparator = "\n--Ludrin.dat--\n";
}

ZINDELO_FUZZ_TARGET(ArDataset) {
  static zindelo::fuzz::Scratch scratch("ardataset");
  std::string_view input = zindelo::fuzz::text(bytes);
  std::size_t split = input.find(kSeparator);
  std::string_view description = input.substr(0, split);
  std::string_view data = split == std::string_view::npos ? std::string_view{}
                                                          : input.substr(split + kSeparator.size());
  scratch.fresh();
  scratch.write(zindelo::ArDataset::kDescriptionFile, description);
  scratch.write(zindelo::ArDataset::kDataFile, data);
  (void)zindelo::ArDataset::load(scratch.path());
}
