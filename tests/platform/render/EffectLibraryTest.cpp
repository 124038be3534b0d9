// The effect library (assets/materials/effects.json), the pages of the
// filter wall: every effect is drawn over a real portrait as the wall draws
// the camera picture, one cell each, in the order of the list.
// ZINDELO_CONTACT_SHEET=FILE writes that wall as a PNG
// (docs/screenshots/effects.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/JsonFile.h"
#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

using testutil::addMainCamera;
using testutil::addQuad;
using testutil::makeRenderHost;

constexpr int kPageSize = 4;
constexpr int kColumns = 4;
constexpr int kCell = 256;  // screen pixels a side per effect: half the photo's size
const std::string kPlain = "materials/filter_plain";
const std::string kOldFilm = "materials/filter_old_film";

std::vector<std::vector<std::string>> listedPages() {
  auto file = JsonFile::read(std::filesystem::path(ZINDELO_ASSETS_DIR) / "materials/effects.json");
  if (!file) ADD_FAILURE() << file.error();
  return file ? file->at("pages").get<std::vector<std::vector<std::string>>>()
              : std::vector<std::vector<std::string>>{};
}

std::vector<std::string> listedEffects() {
  std::vector<std::string> effects;
  for (const auto& page : listedPages()) effects.insert(effects.end(), page.begin(), page.end());
  return effects;
}

Image portrait() {
  Result<Image> photo =
      PngCodec::decodeFile(std::filesystem::path(ZINDELO_TESTDATA_DIR) / "photos/astronaut.png");
  if (!photo) ADD_FAILURE() << photo.error();
  return std::move(photo).valueOr(Image::blank(2, 2, 3));
}

// Each 2 x 2 block averaged into one pixel, as bilinear sampling at half size does.
Image halfSize(const Image& image) {
  Image half = Image::blank(image.width / 2, image.height / 2, image.channels);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < image.channels; ++c) {
        int sum = image.pixel(2 * x, 2 * y)[c] + image.pixel(2 * x + 1, 2 * y)[c] +
                  image.pixel(2 * x, 2 * y + 1)[c] + image.pixel(2 * x + 1, 2 * y + 1)[c];
        half.pixel(x, y)[c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

// Mean absolute difference of the RGB channels, 0 to 255.
double meanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      for (int c = 0; c < 3; ++c) sum += std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]);
    }
  }
  return sum / (3.0 * a.width * a.height);
}

// Standard deviation of the luminance, 0 to 255: near 0 for a blank or uniform picture.
double luminanceSpread(const Image& image) {
  double sum = 0, squares = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      double luminance = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += luminance;
      squares += luminance * luminance;
    }
  }
  double count = static_cast<double>(image.width) * image.height;
  double mean = sum / count;
  return std::sqrt(std::max(squares / count - mean * mean, 0.0));
}

class EffectLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows = (static_cast<int>(effects.size()) + kColumns - 1) / kColumns;
    host = makeRenderHost({kColumns * kCell, rows * kCell});
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
  }

  // Every listed effect over `picture`, a cell each, in reading order.
  void showOnWall(const Image& picture) {
    Engine& engine = host->engine();
    Scene& scene = engine.scene();
    // One unit a cell.
    addMainCamera(scene, static_cast<float>(rows) / 2);
    feed = std::make_shared<Texture>(picture, "portrait");
    for (std::size_t i = 0; i < effects.size(); ++i) {
      auto material = engine.assets().load<Material>(effects[i]);
      ASSERT_NE(material, nullptr) << effects[i];
      material = material->clone();
      material->setMainTexture(feed);
      int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      addQuad(scene, effects[i], material,
              {static_cast<float>(column) + 0.5f - kColumns / 2.0f,
               static_cast<float>(rows - row) - 0.5f - static_cast<float>(rows) / 2, 0},
              {1, 1, 1});
    }
  }

  // The picture every effect shows, as a camera's texture would be.
  std::shared_ptr<Texture> feed;

  // Runs a frame and cuts the screen into the effects' cells, in the order of the list.
  std::vector<Image> nextFrameCells() {
    host->runFrame();
    lastScreen = host->readScreen();
    std::vector<Image> cells;
    for (std::size_t i = 0; i < effects.size(); ++i) {
      int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      Image cell = Image::blank(kCell, kCell, lastScreen.channels);
      for (int y = 0; y < kCell; ++y) {
        const std::uint8_t* from = lastScreen.pixel(column * kCell, (rows - 1 - row) * kCell + y);
        std::copy_n(from, cell.rowBytes(), cell.row(y).data());
      }
      cells.push_back(std::move(cell));
    }
    return cells;
  }

  std::size_t indexOf(const std::string& effect) const {
    return static_cast<std::size_t>(std::find(effects.begin(), effects.end(), effect) -
                                    effects.begin());
  }

  std::vector<std::string> effects = listedEffects();
  int rows = 0;
  std::unique_ptr<HeadlessHost> host;
  Image lastScreen;
};

TEST(EffectListTest, ListsWholePagesOfDistinctEffects) {
  auto pages = listedPages();
  EXPECT_GE(pages.size(), 4u);
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].size(), kPageSize) << i;
  auto effects = listedEffects();
  EXPECT_EQ(std::set(effects.begin(), effects.end()).size(), effects.size());
  EXPECT_EQ(effects.front(), kPlain) << "the list starts from the camera as it is";
}

TEST_F(EffectLibraryTest, EveryEffectLoadsAndCompiles) {
  for (const auto& effect : effects) {
    auto material = host->engine().assets().tryLoad<Material>(effect);
    ASSERT_TRUE(material) << material.error();
    EXPECT_TRUE((*material)->shader()->use()) << effect << " does not compile (see the log)";
  }
}

TEST_F(EffectLibraryTest, OverAPortraitEveryEffectShowsAPictureOfItsOwn) {
  Image photo = portrait();
  showOnWall(photo);
  auto cells = nextFrameCells();
  if (const char* sheet = std::getenv("ZINDELO_CONTACT_SHEET"))
    ASSERT_TRUE(FileSystem::writeAllBytes(sheet, PngCodec::encode(lastScreen).value()));

  EXPECT_LT(meanDifference(cells[indexOf(kPlain)], halfSize(photo)), 1.0)
      << "plain shows the camera as it is";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_GT(luminanceSpread(cells[i]), 30.0) << effects[i] << " is blank or uniform";
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      EXPECT_GT(meanDifference(cells[i], cells[j]), 12.0)
          << effects[i] << " looks like " << effects[j];
    }
  }
}

// Blocks, dots and warps are measured in fractions of the picture: half the
// texels, the same look. Edges and grain are a texel fine by design.
TEST_F(EffectLibraryTest, EffectsLookTheSameAtHalfTheTextureSize) {
  const std::set<std::string> texelFine = {"materials/filter_comic", "materials/filter_emboss",
                                           kOldFilm};
  Image photo = portrait();
  showOnWall(photo);
  auto full = nextFrameCells();
  host.reset();
  host = makeRenderHost({kColumns * kCell, rows * kCell});
  showOnWall(halfSize(photo));
  auto half = nextFrameCells();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    if (!texelFine.contains(effects[i]))
      EXPECT_LT(meanDifference(full[i], half[i]), 4.0) << effects[i];
  }
}

// The film's grain moves with each new picture, as it comes from a camera, and
// stands still while the picture does, so a frame without one costs nothing.
TEST_F(EffectLibraryTest, OnlyTheOldFilmChangesWithEachNewPicture) {
  showOnWall(portrait());
  auto first = nextFrameCells();
  // A film frame lasts 1/12 s, five engine frames.
  for (int i = 0; i < 5; ++i) host->runFrame();
  auto still = nextFrameCells();
  for (std::size_t i = 0; i < effects.size(); ++i)
    EXPECT_LE(meanDifference(first[i], still[i]), 1.0)
        << effects[i] << " moved without a new picture";

  feed->setPixels(feed->pixels());  // the same picture again, newly delivered
  feed->apply();
  auto later = nextFrameCells();
  std::set<std::string> changed;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    if (meanDifference(first[i], later[i]) > 1.0) changed.insert(effects[i]);
  }
  EXPECT_EQ(changed, std::set{kOldFilm});
}

}  // namespace
}  // namespace zindelo
