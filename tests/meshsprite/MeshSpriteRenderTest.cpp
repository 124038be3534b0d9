// The catalogue's frame borders drawn headless at three sizes: the corners
// (and the film strip's repeats) show their texture pixel for pixel, so they
// keep their size whatever the sprite's size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "meshsprite/MeshSprite.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/CaseNames.h"

namespace zindelo {
namespace {

constexpr int kScreen = 768;
const Color kBackground{0.2f, 0.3f, 0.5f, 1};

struct Border {
  const char* name;
  int texels;  // texture size, and pixels per mesh unit on screen
  int border;  // in pixels, all four sides
  bool tiled;
};

void PrintTo(const Border& b, std::ostream* os) {
  *os << b.name;
}

class MeshSpriteRenderTest : public ::testing::TestWithParam<Border> {
 protected:
  void SetUp() override {
    HostSettings settings;
    settings.engine.screenSize = {kScreen, kScreen};
    host = std::make_unique<HeadlessHost>(std::move(settings));
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Scene& scene = host->engine().scene();
    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    camera = cameraObject.addComponent<Camera>();
    camera->backgroundColor = kBackground;
    auto& frame = scene.createObject("Frame");
    frame.addComponent<MeshFilter>();
    frame.addComponent<MeshRenderer>()->setSharedMaterial(
        host->engine().assets().load<Material>("materials/sprite"));
    sprite = frame.addComponent<MeshSprite>();
    sprite->meshSpriteMaker(
        host->engine().assets().load<MeshSpriteMaker>("Resources/MeshSpriteCatalogue"));
  }

  // One texel of the texture per pixel: the camera shows kScreen / texels units.
  void show(float width, float height) {
    camera->orthographicSize = 0.5f * kScreen / static_cast<float>(GetParam().texels);
    sprite->Width(width);
    sprite->Height(height);
    host->runFrame();
    screen = host->readScreen();
  }

  // Compares a block of the screen with the texture's texels over the background.
  // `texel(i, j)` maps the block's pixel (i, j) to the texel it must show.
  template <class Map>
  void expectBlock(const char* what, int x0, int y0, int w, int h, Map texel) {
    const Image& pixels = sprite->material()->mainTexture()->pixels();
    int worst = 0, wrong = 0;
    std::ostringstream first;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        auto [tx, ty] = texel(i, j);
        const std::uint8_t* t = pixels.pixel(tx, ty);
        float a = pixels.channels == 4 ? t[3] / 255.0f : 1.0f;
        const std::uint8_t* s = screen.pixel(x0 + i, y0 + j);
        const float bg[3] = {kBackground.r, kBackground.g, kBackground.b};
        int diff = 0;
        for (int k = 0; k < 3; ++k) {
          float expected = (t[k] / 255.0f * a + bg[k] * (1 - a)) * 255.0f;
          diff = std::max(diff, static_cast<int>(std::lround(std::abs(expected - s[k]))));
        }
        if (diff > 3 && wrong++ == 0) first << " first at block pixel (" << i << ", " << j << ")";
        worst = std::max(worst, diff);
      }
    }
    EXPECT_EQ(wrong, 0) << what << ": " << wrong << " pixels differ, worst by " << worst
                        << first.str();
  }

  // Only the background: the sprite ends exactly at its size.
  void expectBackground(const char* what, int x0, int y0, int w, int h) {
    int wrong = 0;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const std::uint8_t* s = screen.pixel(x0 + i, y0 + j);
        const float bg[3] = {kBackground.r, kBackground.g, kBackground.b};
        for (int k = 0; k < 3; ++k) wrong += std::abs(bg[k] * 255.0f - s[k]) > 1.0f;
      }
    }
    EXPECT_EQ(wrong, 0) << what;
  }

  void expectCorners(float width, float height) {
    const Border& b = GetParam();
    show(width, height);
    SCOPED_TRACE(::testing::Message() << b.name << " at " << width << " x " << height);
    int half = kScreen / 2, n = b.border, far = b.texels - b.border;
    int left = half - static_cast<int>(std::lround(width * 0.5f * b.texels));
    int right = half + static_cast<int>(std::lround(width * 0.5f * b.texels));
    int bottom = half - static_cast<int>(std::lround(height * 0.5f * b.texels));
    int top = half + static_cast<int>(std::lround(height * 0.5f * b.texels));
    using P = std::pair<int, int>;
    expectBlock("lower left corner", left, bottom, n, n, [](int i, int j) { return P{i, j}; });
    expectBlock("lower right corner", right - n, bottom, n, n, [far](int i, int j) {
      return P{far + i, j};
    });
    expectBlock("upper left corner", left, top - n, n, n, [far](int i, int j) {
      return P{i, far + j};
    });
    expectBlock("upper right corner", right - n, top - n, n, n, [far](int i, int j) {
      return P{far + i, far + j};
    });
    expectBackground("left of the sprite", left - 2, bottom, 2, top - bottom);
    expectBackground("below the sprite", left, bottom - 2, right - left, 2);
    if (!b.tiled) {
      // Edges stretch along themselves only: the band keeps its thickness.
      expectBlock("lower edge", left + n, bottom, right - left - 2 * n, n, [&](int, int j) {
        return P{b.texels / 2, j};
      });
      return;
    }
    // Repeats keep their own length: the first along the lower and left
    // edges as in the texture, the second mirrored.
    int repeat = b.texels - 2 * b.border;
    expectBlock("first lower repeat", left + n, bottom, repeat, n, [n](int i, int j) {
      return P{n + i, j};
    });
    expectBlock("first left repeat", left, bottom + n, n, repeat, [n](int i, int j) {
      return P{i, n + j};
    });
    if (width >= 2.0f) {
      expectBlock("second lower repeat, mirrored", left + n + repeat, bottom, repeat, n,
                  [far](int i, int j) {
                    return P{far - 1 - i, j};
                  });
    }
  }

  std::unique_ptr<HeadlessHost> host;
  Camera* camera = nullptr;
  MeshSprite* sprite = nullptr;
  Image screen;
};

TEST_P(MeshSpriteRenderTest, CornersKeepTheirSizeAtThreeSizes) {
  const Border& b = GetParam();
  sprite->SpriteName(b.name);
  ASSERT_EQ(sprite->material()->mainTexture()->width(), b.texels);
  ASSERT_EQ(sprite->meshMode(),
            b.tiled ? TAMSO::MeshSpriteMode::TILED_SLICED : TAMSO::MeshSpriteMode::NINE_SLICED);
  if (b.tiled) {
    expectCorners(1.0f, 1.0f);
    expectCorners(2.0f, 1.5f);
    expectCorners(3.5f, 3.0f);
  } else {
    expectCorners(0.75f, 0.75f);
    expectCorners(1.5f, 1.0f);
    expectCorners(2.75f, 2.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Borders, MeshSpriteRenderTest,
                         ::testing::Values(Border{"frame_classic", 256, 80, false},
                                           Border{"frame_filmstrip", 192, 48, true}),
                         testutil::PrintedName());

}  // namespace
}  // namespace zindelo
