// The photo flow across changes of screen size, headless on the flow scene:
// the wall lays itself out again as a fresh start at the new size does (a
// preview stays a preview, a tween under way ends at the new places), a
// photo after a resize is the view at the new size, a photo keeps as many of
// the camera's pixels as the view shows, and a resize in the middle of a
// capture leaves a whole photo.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camera/WebCameraController.h"
#include "flow/FlowTestScene.h"
#include "flow/ItemPlaneController.h"
#include "output/CameraRender.h"
#include "output/PhotoController.h"
#include "output/PhotoSize.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace zindelo {
namespace {

using TAMSO::PAGEMODE;

const char* const kLaidOut[] = {"MainPlane", "Plane TL", "Plane TR",
                                "Plane BL",  "Plane BR", "PhotoMask"};
constexpr glm::ivec2 kNoLimit{Texture::kMaxSize, Texture::kMaxSize};

// Whether two layouts hold the same numbers, to within float rounding.
bool near(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!near(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto& [key, value] : a.items())
      if (!b.contains(key) || !near(value, b[key])) return false;
    return true;
  }
  return a == b;
}

class AppManagerResizeTest : public testutil::FlowSceneTest {
 protected:
  void resize(glm::ivec2 size) {
    engine().setScreenSize(size);
    screenSize = size;
  }
  WebCameraController& camera() { return component<WebCameraController>("WebCamera"); }
  PhotoController& photoController() { return component<PhotoController>("PhotoController"); }
  std::shared_ptr<Texture> frozen() {
    return component<MeshRenderer>("PhotoMask").sharedMaterial()->mainTexture();
  }
  // Where the wall's objects are and what the planes hold for their places.
  Json layout() {
    Json all = Json::object();
    for (const char* name : kLaidOut) {
      const Transform& t = object(name).transform();
      Json entry = {{"position", {t.position().x, t.position().y, t.position().z}},
                    {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
      if (auto* plane = object(name).getComponent<ItemPlaneController>()) {
        const ComponentType& type = *Registry::instance().typeOf(*plane);
        for (const FieldInfo& field : type.fields) entry[field.name] = field.write(*plane);
      }
      all[name] = entry;
    }
    return all;
  }
  // The screen a test camera's picture of `size` makes over the preview, replacing the feed's.
  void showCameraPicture(glm::ivec2 size) {
    camera().StopWork();
    const std::shared_ptr<Texture>& feed = camera().cameraTexture->texture();
    Image picture = Image::blank(size.x, size.y, feed->channels());
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        std::uint8_t* p = picture.pixel(x, y);
        p[0] = static_cast<std::uint8_t>(x * 255 / size.x);
        p[1] = static_cast<std::uint8_t>(y * 255 / size.y);
        p[2] = static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 230 : 20);
        if (picture.channels == 4) p[3] = 255;
      }
    }
    feed->uploadDirect(picture.pixels.data(), size.x, size.y, picture.channels);
    frames(2);
  }
  // The main camera's view now, drawn into a new target of `size`.
  Image viewAt(glm::ivec2 size) {
    auto target = std::make_shared<RenderTarget>(size.x, size.y, 10, "reference");
    Texture into(size.x, size.y, TextureFormat::RGB24, "reference");
    CameraRender::copyInto(*engine().renderer(), *Camera::main(engine().scene()), target,
                           {0, 0, size.x, size.y}, into, static_cast<float>(engine().time().time));
    return into.pixels();
  }
  // The rows clear of the top buttons and the bottom panel at any of the tests' screens.
  double screenAgainstFrozenPhoto() {
    Image screen = engine().renderer()->readScreen();
    return testutil::meanDifferenceFromScaled(screen, frozen()->pixels(), screenSize.y * 15 / 100,
                                              screenSize.y * 85 / 100);
  }
};

// Laid out again, the wall is what a start at the new size lays out, on the screen too: the
// same frames have run since the start in both, so the test camera shows the same picture.
TEST_F(AppManagerResizeTest, TheWallAfterAResizeIsAFreshStartAtThatSize) {
  struct Case {
    glm::ivec2 from, to;
    bool preview;
  };
  const Case cases[] = {{{270, 480}, {400, 300}, false},
                        {{270, 480}, {400, 300}, true},
                        {{270, 480}, {180, 320}, true},
                        {{400, 300}, {270, 480}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.from) + " to " + testing::PrintToString(c.to) +
                 (c.preview ? " in the preview" : " on the wall"));
    auto walk = [&](bool resized) {
      startScene(resized ? c.from : c.to);
      if (c.preview) enterPreview();
      if (resized) resize(c.to);
      frames(10);
    };
    walk(false);
    const Json fresh = layout();
    const Image freshScreen = engine().renderer() ? engine().renderer()->readScreen() : Image{};
    walk(true);
    EXPECT_TRUE(near(layout(), fresh)) << layout().dump() << "\n" << fresh.dump();
    EXPECT_EQ(app->pageMode(), c.preview ? PAGEMODE::FLITER_PREVIEW : PAGEMODE::FLITER_MENU);
    EXPECT_EQ(component<ItemPlaneController>("Plane TL").selected(), c.preview);
    if (!engine().renderer()) continue;
    Image screen = engine().renderer()->readScreen();
    ASSERT_EQ(glm::ivec2(screen.width, screen.height), c.to);
    EXPECT_TRUE(screen.pixels == freshScreen.pixels);
  }
}

TEST_F(AppManagerResizeTest, APlaneTweenUnderWayEndsAtTheNewPlaces) {
  const glm::ivec2 wall{270, 480}, wide{400, 300};
  startScene(wide);
  const Json wideLayout = layout()["Plane TL"];
  startScene(wall);
  const Json wallLayout = layout()["Plane TL"];
  auto at = [&](const Json& laidOut, const char* scale, const char* position) {
    const Transform& t = object("Plane TL").transform();
    return near(Json{t.localScale().x, t.localScale().y, t.localScale().z}, laidOut[scale]) &&
           near(Json{t.position().x, t.position().y, t.position().z}, laidOut[position]);
  };

  tap(this->at(0.25f, 0.75f));
  frames(5);  // of the 0.3 s tween to the full view
  resize(wide);
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_PREVIEW);
  EXPECT_TRUE(at(wideLayout, "targetPlaneShowScale", "targetPlanePos")) << layout().dump();

  app->showMediaItem();
  frames(5);  // on the way back to its corner
  resize(wall);
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_MENU);
  EXPECT_TRUE(at(wallLayout, "orgScaleVec", "orgPosVec")) << layout().dump();
}

TEST_F(AppManagerResizeTest, APhotoAfterAResizeIsTheViewAtTheNewSize) {
  for (glm::ivec2 to : {glm::ivec2(180, 320), glm::ivec2(540, 960), glm::ivec2(400, 300)}) {
    SCOPED_TRACE(testing::PrintToString(to));
    startScene({270, 480});
    if (!engine().renderer()) GTEST_SKIP() << "no GL context";
    enterPreview();
    takePhoto();
    std::shared_ptr<Texture> first = photoController().photo();
    ASSERT_TRUE(first);
    app->BackBtnClicked();
    settle();
    resize(to);
    frames(2);
    // One picture from here on, which the view drawn again below shows too.
    camera().StopWork();
    frames(2);
    takePhoto();
    ASSERT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);

    std::shared_ptr<Texture> photo = photoController().photo();
    const glm::ivec2 size = photoSizeFor(to, camera().cameraTexture->size(), kNoLimit);
    ASSERT_EQ(photo->size(), size);
    ASSERT_EQ(frozen()->size(), size);
    EXPECT_TRUE(frozen()->pixels().pixels == photo->pixels().pixels);
    EXPECT_TRUE(component<MeshRenderer>("PhotoMask").sharedMaterial()->mainTextureTransform() ==
                Material::kWholeTexture)
        << "a photo of the screen's shape shows whole";
    EXPECT_LT(screenAgainstFrozenPhoto(), 1.0) << "the screen shows the new photo over the view";
    object("PhotoMask").setActive(false);
    EXPECT_TRUE(viewAt(size).pixels == photo->pixels().pixels)
        << "every row of the photo is the view at the new size";
  }
}

TEST_F(AppManagerResizeTest, ThePhotoKeepsTheCamerasPixelsOverTheView) {
  struct Case {
    glm::ivec2 screen, picture, photo;
  };
  const Case cases[] = {
      {{640, 360}, {1280, 720}, {1280, 720}},  // the window shows the picture at half its size
      {{540, 960}, {1280, 720}, {540, 960}},   // its middle 405 x 720 on a portrait window
      {{270, 480}, {480, 640}, {360, 640}},    // the middle 360 x 640 of a portrait picture
      {{1080, 1920}, {480, 640}, {1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.screen) + " " + testing::PrintToString(c.picture));
    startScene(c.screen);
    if (!engine().renderer()) GTEST_SKIP() << "no GL context";
    enterPreview();
    showCameraPicture(c.picture);
    takePhoto();
    ASSERT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
    EXPECT_EQ(photoController().photo()->size(), c.photo);
    EXPECT_EQ(frozen()->size(), c.photo);
    EXPECT_LT(screenAgainstFrozenPhoto(), 1.0) << "the frozen photo shows scaled to the screen";
  }
}

// However the resize falls among the capture's frames, the photo is whole: of one screen's size,
// the frozen copy its picture.
TEST_F(AppManagerResizeTest, AResizeInTheMiddleOfACaptureLeavesAWholePhoto) {
  const glm::ivec2 from{270, 480}, to{400, 300};
  for (int after = 0; after < 4; ++after) {
    SCOPED_TRACE(after);
    startScene(from);
    if (!engine().renderer()) GTEST_SKIP() << "no GL context";
    enterPreview();
    LogCapture log;
    app->setMainPlayBtnClicked();
    frames(after);
    resize(to);
    frames(4);
    settle();
    ASSERT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
    std::shared_ptr<Texture> photo = photoController().photo();
    const glm::ivec2 picture = camera().cameraTexture->size();
    EXPECT_TRUE(photo->size() == photoSizeFor(from, picture, kNoLimit) ||
                photo->size() == photoSizeFor(to, picture, kNoLimit))
        << testing::PrintToString(photo->size());
    ASSERT_EQ(frozen()->size(), photo->size());
    EXPECT_TRUE(frozen()->pixels().pixels == photo->pixels().pixels);
    EXPECT_TRUE(object("PhotoMask").activeSelf());
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  }
}

// A window dragged down to a pixel is still a screen: the flow lays out for it, takes a photo
// there (the test camera's 720 x 720 over the one pixel) and comes back whole.
TEST_F(AppManagerResizeTest, AOnePixelScreenComesAndGoesWithoutAFault) {
  if (!engine().renderer()) GTEST_SKIP() << "no GL context";
  enterPreview();
  LogCapture log;
  resize({1, 1});
  frames(5);
  takePhoto();
  ASSERT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
  EXPECT_EQ(photoController().photo()->size(), glm::ivec2(720, 720));
  EXPECT_EQ(frozen()->size(), glm::ivec2(720, 720));
  resize({270, 480});
  app->BackBtnClicked();
  settle();
  takePhoto();
  EXPECT_EQ(frozen()->size(), glm::ivec2(720, 1280));
  EXPECT_LT(screenAgainstFrozenPhoto(), 1.0);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace zindelo
