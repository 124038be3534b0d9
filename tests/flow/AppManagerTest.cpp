/*
 * Drives a running scene through the app's handlers, screen taps and frames, then checks what
 * follows: the page mode, the sliding panels and scaled buttons, the effects and live picture on
 * the four planes, and the photo on the mask. The scene, the app pointer and helpers such as tap,
 * frames and settle come from the base fixture, and fields without an accessor are reached by name
 * through the Registry. The usual order is act, run frames or settle so that movement ends, then
 * read transforms; the page mode is often read straight after a handler. Tests that need real
 * pixels use a second fixture, which skips when the engine has no renderer.
 */
#include "flow/AppManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "camera/WebCameraController.h"
#include "decorate/StickerManager.h"
#include "decorate/TextManager.h"
#include "flow/FlowTestScene.h"
#include "flow/ItemPlaneController.h"
#include "meshsprite/FrameController.h"
#include "output/PhotoController.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/native/Permissions.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using TAMSO::PAGEMODE;

// Local positions at which a panel counts as shown or hidden: a hidden one rests 150 units lower
// on y, and x and z stay the same.
const glm::vec3 kShown{0, 0, 0};
const glm::vec3 kHidden{0, -150, 0};

class AppManagerTest : public testutil::FlowSceneTest {
 protected:
  // Reads the JSON value into the field through its registered type, with an empty context. That
  // is enough for flags and enum names; a field holding assets needs a context with the asset
  // library, as the partial page test builds. The lookups are dereferenced directly, so the type
  // and field name must be registered.
  void set(Component& target, const std::string& field, const Json& value) {
    Registry::instance().typeOf(target)->field(field)->read(target, value, {});
  }
  // Writes the mode field without calling a handler, so a test can start in a mode without walking
  // the flow to it.
  void setMode(PAGEMODE mode) { set(*app, "m_PageMode", Json(modeName(mode))); }
  // Searches the enum's table for the value, since the field is written by name; a value not in
  // the table gives "?".
  static std::string modeName(PAGEMODE mode) {
    for (auto& [name, value] : TAMSO::enumEntries(mode))
      if (value == mode) return name;
    return "?";
  }
  glm::vec3 localPosition(const std::string& path) {
    return object(path).transform().localPosition();
  }
  // Only x is read, which is enough because the tests use 0 for a hidden button and 1 for a shown
  // one.
  float scaleOf(const std::string& path) { return object(path).transform().localScale().x; }
  ItemPlaneController& plane(const std::string& name) {
    return component<ItemPlaneController>(name);
  }
  std::shared_ptr<Material> planeMaterial(const std::string& name) {
    return component<MeshRenderer>(name).sharedMaterial();
  }
  // The effect on a plane, whether or not the feed has made it the plane's own instance yet.
  std::string effectOn(const std::string& name) {
    // Without the suffix, find returns npos and substr keeps the whole name, so "X" and "X
    // (instance)" both give "X".
    std::string material = planeMaterial(name)->name();
    return material.substr(0, material.find(" (instance)"));
  }
  // Judges by x alone: near 0 the tip is in view, at 1 or more it is away. Call settle() first, or
  // a tip still moving may be misread.
  bool tipShown() { return localPosition("Canvas/TipWindow").x < 1; }
};

TEST_F(AppManagerTest, StartsInTheFilterMenuWithItsEditorsAndAsksForStorage) {
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_MENU);
  EXPECT_EQ(AppManager::instance.get(), app);
  // The cast holds only while the fixture installs a TestPermissionService as its permission
  // service.
  auto* test = static_cast<TestPermissionService*>(permissions);
  EXPECT_EQ(test->requests(),
            std::vector<std::string>{std::string(permissions::kWriteExternalStorage)});
  // The reference is compared in its written form, a string, which shows that the field is wired
  // to the sticker editor.
  Json fields = Registry::instance().typeOf(*app)->field("m_stickerController")->write(*app);
  EXPECT_EQ(fields, "StickerManager#StickerManager");
}

// Every handler, called by its registered name as a button would, from every
// mode the flow can be in, without pending changes.
TEST_F(AppManagerTest, EachHandlerMovesTheModeAsTheModeTableSays) {
  struct Row {
    const char* handler;
    PAGEMODE from, to;
  };
  const PAGEMODE M = PAGEMODE::FLITER_MENU, P = PAGEMODE::FLITER_PREVIEW,
                 D = PAGEMODE::DECORATE_MENU, F = PAGEMODE::DECORATE_FRAME,
                 S = PAGEMODE::DECORATE_STICKER, T = PAGEMODE::DECORATE_TEXT;
  std::vector<Row> rows;
  // Six modes times seven handlers give 42 rows, so a handler that ought to do nothing in a mode
  // is checked there too.
  for (PAGEMODE from : {M, P, D, F, S, T}) {
    bool editor = from == F || from == S || from == T;
    rows.push_back({"StickerBtnClicked", from, S});
    rows.push_back({"FrameBtnClicked", from, F});
    rows.push_back({"TextBtnClicked", from, T});
    rows.push_back({"showMediaItem", from, M});
    rows.push_back({"ApplyBtnClicked", from, editor ? D : from});
    rows.push_back({"CancelBtnClicked", from, editor ? D : from});
    // Back climbs one level: from S to D, from D to P. From M or P there is nothing to climb to
    // and the mode stays.
    rows.push_back({"BackBtnClicked", from, editor ? D : from == D ? P : from});
  }
  const ComponentType& type = *Registry::instance().typeOf(*app);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.handler) + " from " + modeName(row.from));
    // Set again for every row, because the previous handler may have moved the mode and the rows
    // do not build on one another.
    setMode(row.from);
    type.invoke(*app, row.handler, Json::array(), {});
    EXPECT_EQ(app->pageMode(), row.to) << modeName(app->pageMode());
  }
}

TEST_F(AppManagerTest, BackWithPendingChangesKeepsTheModeAndOpensTheTipEachTime) {
  struct Case {
    const char* editor;
    PAGEMODE mode;
  };
  for (auto [editor, mode] : {Case{"StickerManager", PAGEMODE::DECORATE_STICKER},
                              Case{"FrameManager", PAGEMODE::DECORATE_FRAME},
                              Case{"TextManager", PAGEMODE::DECORATE_TEXT}}) {
    SCOPED_TRACE(editor);
    // The editor must be the first component on its object, since the pending flag is set on
    // whatever stands at the front.
    Component& pending = *object(editor).components().front();
    for (int press = 0; press < 2; ++press) {
      // Restored on each press, because Apply at the end of the previous one can leave the editor
      // for the decorate menu.
      setMode(mode);
      set(pending, "m_isNeedApply", true);
      app->BackBtnClicked();
      settle();
      EXPECT_EQ(app->pageMode(), mode);
      EXPECT_TRUE(tipShown());
      app->ApplyBtnClicked();  // closes the tip again
      settle();
      EXPECT_FALSE(tipShown());
    }
    set(pending, "m_isNeedApply", false);
  }
}

TEST_F(AppManagerTest, ApplyInTheFrameEditorKeepsTheFramePendingForTheNextVisit) {
  setMode(PAGEMODE::DECORATE_FRAME);
  set(component<FrameController>("FrameManager"), "m_isNeedApply", true);
  app->ApplyBtnClicked();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
  app->FrameBtnClicked();
  // Back doubles as the probe: with nothing pending it would return to the decorate menu, so
  // staying in the frame editor proves that Apply left the flag set. Cancel then clears the flag
  // and leaves.
  app->BackBtnClicked();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_FRAME);
  app->CancelBtnClicked();
  EXPECT_FALSE(component<FrameController>("FrameManager").isNeedApply());
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
}

TEST_F(AppManagerTest, EditorsAreSwitchedOnForTheirModeAndOffWhenLeft) {
  auto& stickers = component<StickerManager>("StickerManager");
  auto& texts = component<TextManager>("TextManager");
  // Reads the switch through the registry as JSON and converts it to bool, so the same lambda
  // serves both editor types.
  auto working = [&](Component& editor) {
    return Registry::instance().typeOf(editor)->field("isWork")->write(editor).get<bool>();
  };
  app->StickerBtnClicked();
  EXPECT_TRUE(working(stickers));
  app->ApplyBtnClicked();
  EXPECT_FALSE(working(stickers));
  app->TextBtnClicked();
  EXPECT_TRUE(working(texts));
  app->CancelBtnClicked();
  EXPECT_FALSE(working(texts));
}

TEST_F(AppManagerTest, PanelsSlideAndButtonsScaleThroughTheRoadOfOnePhoto) {
  struct Stage {
    const char* name;
    std::function<void()> act;
    // Only the panels and buttons listed for a stage are checked; an omitted one makes no claim
    // about where it is.
    std::vector<std::pair<const char*, glm::vec3>> panels;
    std::vector<std::pair<const char*, float>> buttons;
  };
  // The stages are one continuous walk, each starting where the last one ended, so reordering or
  // dropping one changes what the later ones see. The first does nothing and checks the layout at
  // start.
  const std::vector<Stage> stages = {
      {"start",
       [] {},
       {{"PageModePanel", kShown}, {"MediaPanel", kHidden}, {"DecoratePanel", kHidden}},
       {{"BackBtn", 0}, {"ShareBtn", 0}, {"SwitchBtn", 1}}},
      {"preview",
       [&] { tap(at(0.25f, 0.75f)); },
       {{"PageModePanel", kHidden}, {"MediaPanel", kShown}, {"DecoratePanel", kHidden}},
       {{"BackBtn", 0}, {"SwitchBtn", 1}}},
      {"photo",
       [&] { app->setMainPlayBtnClicked(); },
       {{"PageModePanel", kHidden}, {"MediaPanel", kHidden}, {"DecoratePanel", kShown}},
       {{"BackBtn", 1}, {"ShareBtn", 1}, {"SwitchBtn", 0}}},
      {"sticker editor",
       [&] { app->StickerBtnClicked(); },
       {{"DecoratePanel", kHidden}, {"StickerPanel", kShown}},
       {}},
      {"applied",
       [&] { app->ApplyBtnClicked(); },
       {{"DecoratePanel", kShown}, {"StickerPanel", kHidden}},
       {}},
      {"given up",
       [&] { app->BackBtnClicked(); },
       {{"MediaPanel", kShown}, {"DecoratePanel", kHidden}},
       {{"BackBtn", 0}, {"ShareBtn", 0}, {"SwitchBtn", 1}}},
      {"wall",
       [&] { app->showMediaItem(); },
       {{"PageModePanel", kShown}, {"MediaPanel", kHidden}},
       {}},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    stage.act();
    // The photo is not ready when its handler returns, so frames must run for it to arrive before
    // settle() lets the resulting movement finish.
    frames(4);
    settle();
    for (auto& [panel, at] : stage.panels)
      EXPECT_THAT(localPosition(std::string("Canvas/") + panel), testutil::VecNear(at)) << panel;
    for (auto& [button, scale] : stage.buttons)
      EXPECT_FLOAT_EQ(scaleOf(std::string("Canvas/") + button), scale) << button;
  }
}

TEST_F(AppManagerTest, ThePhotoVideoToggleSwapsTheButtons) {
  tap(at(0.25f, 0.75f));
  settle();
  auto& toggle = component<UiToggle>("Canvas/MediaPanel/Toggle");
  struct Case {
    bool on;
    float photo, video, cameraSwitch;
  };
  // Off is the video side: PhotoBtn 0, VideoBtn 1 and the camera switch 0. On reverses all three,
  // and neither changes the page mode.
  for (auto [on, photo, video, cameraSwitch] : {Case{false, 0, 1, 0}, Case{true, 1, 0, 1}}) {
    SCOPED_TRACE(on);
    set(toggle, "isOn", on);
    app->mediaClassToggleChange(on);
    settle();
    EXPECT_FLOAT_EQ(scaleOf("Canvas/MediaPanel/PhotoBtn"), photo);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/MediaPanel/VideoBtn"), video);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/SwitchBtn"), cameraSwitch);
    EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_PREVIEW);
  }
  // The loop ended with the toggle on, so VideoBtn is already at 0 here; stopping the recording is
  // what brings it to 1.
  app->StartRecordingEvent();
  settle();
  EXPECT_FLOAT_EQ(scaleOf("Canvas/MediaPanel/StopBtn"), 1);
  EXPECT_FLOAT_EQ(scaleOf("Canvas/MediaPanel/VideoBtn"), 0);
  app->OnStopRecordingEvent();
  settle();
  EXPECT_FLOAT_EQ(scaleOf("Canvas/MediaPanel/StopBtn"), 0);
  EXPECT_FLOAT_EQ(scaleOf("Canvas/MediaPanel/VideoBtn"), 1);
}

TEST_F(AppManagerTest, PagingStopsAtBothEndsAndLaysEachPageOnThePlanes) {
  auto& label = component<UiLabel>("Canvas/PageModePanel/Label");
  // Describes a page by the effects on its first and last planes, so two pages can be compared as
  // strings.
  auto page = [&] { return effectOn("Plane TL") + " .. " + effectOn("Plane BR"); };
  std::string first = page();
  app->PreBtnClicked();
  EXPECT_EQ(label.text(), "1") << "Previous on the first page rewrites nothing";
  EXPECT_EQ(page(), first);
  app->NextBtnClicked();
  EXPECT_EQ(label.text(), "2");
  std::string second = page();
  EXPECT_NE(second, first);
  EXPECT_NE(second.find("posterize"), std::string::npos) << second;
  app->NextBtnClicked();
  EXPECT_EQ(label.text(), "2") << "there is no third page";
  EXPECT_EQ(page(), second);
  app->PreBtnClicked();
  EXPECT_EQ(label.text(), "1");
  EXPECT_EQ(page(), first);
}

TEST_F(AppManagerTest, APartialLastPageMovesTheLabelButKeepsTheLastFullPage) {
  // Four planes take four effects a page, so five effects make one full page and a second with a
  // single entry. The label goes to 2, the planes keep the full page, and another Next finds no
  // page 3.
  Json five = {"materials/filter_plain", "materials/filter_mono", "materials/filter_sepia",
               "materials/filter_old_film", "materials/filter_posterize"};
  // The strings are asset paths, so the read needs the asset library to turn them into materials.
  ReadContext context;
  context.assets = &engine().assets();
  Registry::instance().typeOf(*app)->field("effectMatArr")->read(*app, five, context);
  std::string first = effectOn("Plane TL");
  app->NextBtnClicked();
  EXPECT_EQ(component<UiLabel>("Canvas/PageModePanel/Label").text(), "2");
  EXPECT_EQ(effectOn("Plane TL"), first);
  app->NextBtnClicked();
  EXPECT_EQ(component<UiLabel>("Canvas/PageModePanel/Label").text(), "2");
}

TEST_F(AppManagerTest, ATapPreviewsThePlaneUnderItOnlyInTheFilterMenuAndNotOverUi) {
  tap(at(0.25f, 0.03f));  // the page-mode panel lies over the bottom-left plane there
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_MENU);
  // Taps are given as fractions of the screen with y growing upwards, so (0.75, 0.25) lands on
  // Plane BR and (0.25, 0.75) on Plane TL.
  tap(at(0.75f, 0.25f));
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_PREVIEW);
  EXPECT_TRUE(plane("Plane BR").selected());
  EXPECT_FALSE(plane("Plane TL").selected());
  tap(at(0.25f, 0.75f));  // under the enlarged plane now: the preview takes no taps
  settle();
  EXPECT_TRUE(plane("Plane BR").selected());
  EXPECT_FALSE(plane("Plane TL").selected());
  app->showMediaItem();
  settle();
  EXPECT_FALSE(plane("Plane BR").selected());
}

TEST_F(AppManagerTest, ThePlanesShowTheLiveFeedAndKeepTheLastPictureWhileItIsFrozen) {
  auto& camera = component<WebCameraController>("WebCamera");
  frames(3);
  // Stops the test here if the feed has no texture yet, since the lines below dereference it.
  ASSERT_TRUE(camera.cameraTexture);
  for (const char* name : {"Plane TL", "Plane TR", "Plane BL", "Plane BR"})
    EXPECT_EQ(planeMaterial(name)->mainTexture(), camera.cameraTexture->texture()) << name;
  // Paging lays other materials on the planes, and these must be given the feed's texture again.
  app->NextBtnClicked();
  frames(1);
  EXPECT_EQ(planeMaterial("Plane TL")->mainTexture(), camera.cameraTexture->texture())
      << "a fresh page gets the feed in the next tick";
  camera.setCameraFreeze();
  auto shown = camera.cameraTexture->frameCount();
  frames(10);
  EXPECT_EQ(camera.cameraTexture->frameCount(), shown);
}

TEST_F(AppManagerTest, ACameraSwitchTurnsEveryPlane) {
  // The facing is carried by the sign of the plane's local z scale: positive for the back camera,
  // negative for the front. It is read straight after the call, with no frame in between.
  app->changeCameraMode(TAMSO::CameraMode::BACK);
  for (const char* name : {"Plane TL", "Plane TR", "Plane BL", "Plane BR"})
    EXPECT_GT(object(name).transform().localScale().z, 0) << name;
  app->changeCameraMode(TAMSO::CameraMode::FRONT);
  for (const char* name : {"Plane TL", "Plane TR", "Plane BL", "Plane BR"})
    EXPECT_LT(object(name).transform().localScale().z, 0) << name;
}

// With one camera only, the planes take the orientation of the camera that is showing.
TEST_F(AppManagerTest, ThePlanesFollowTheCameraThatActuallyOpened) {
  const CameraDevice back{"Back", false}, front{"Front", true};
  struct Case {
    const char* what;
    std::vector<CameraDevice> cameras;
    bool backFacingAfterStart, backFacingAfterSwitch;
  };
  // With one camera the switch has nowhere to go, so the sign stays as it was. With both, the
  // front camera opens first (false) and the switch brings the back one (true).
  for (const Case& c :
       {Case{"back only", {back}, true, true}, Case{"front only", {front}, false, false},
        Case{"both", {front, back}, false, true}}) {
    SCOPED_TRACE(c.what);
    // Starts a scene anew for each case, so objects and components are looked up after this call
    // and not kept from the case before.
    startScene(screenSize, c.cameras);
    frames(2);
    EXPECT_EQ(object("Plane TL").transform().localScale().z > 0, c.backFacingAfterStart);
    component<WebCameraController>("WebCamera").ChangeDeviceCameraMode();
    frames(4);
    EXPECT_EQ(object("Plane TL").transform().localScale().z > 0, c.backFacingAfterSwitch);
  }
}

class AppManagerCaptureTest : public AppManagerTest {
 protected:
  void SetUp() override {
    // The base must be set up first, because the check below asks its engine for the renderer. A
    // skip raised in SetUp keeps the test body from running.
    AppManagerTest::SetUp();
    if (!engine().renderer()) GTEST_SKIP() << "no GL context";
  }
  // Returns the mask's texture as a shared pointer, so tests can tell a reused texture from a new
  // one. It reads the material, so it also works while the mask is inactive.
  std::shared_ptr<Texture> frozen() {
    auto* renderer = object("PhotoMask").getComponent<MeshRenderer>();
    return renderer->sharedMaterial()->mainTexture();
  }
};

TEST_F(AppManagerCaptureTest, APhotoInThePreviewFreezesTheFeedAndShowsThePictureOnTheMask) {
  enterPreview();
  auto& camera = component<WebCameraController>("WebCamera");
  takePhoto();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
  EXPECT_FALSE(camera.isPlay());
  ASSERT_TRUE(object("PhotoMask").activeSelf());
  std::shared_ptr<Texture> photo = frozen();
  ASSERT_TRUE(photo);
  // The test camera's 720 x 1280 picture (its own shape on the desktop) covers the 270 x 480
  // view whole, all of which the photo keeps.
  EXPECT_EQ(photo->size(), glm::ivec2(720, 1280));
  EXPECT_EQ(photo->format(), TextureFormat::RGB24);
  EXPECT_EQ(PhotoController::ScreenCaptureFinished.count(), 0u);
  // Between the top buttons and the bottom panel the screen is the photo, scaled to it.
  Image screen = engine().renderer()->readScreen();
  EXPECT_LT(testutil::meanDifferenceFromScaled(screen, photo->pixels(), 40, 400), 1.0);

  // Back to the preview and a second photo: the same texture, new pixels.
  Image first = photo->pixels();
  app->BackBtnClicked();
  EXPECT_FALSE(object("PhotoMask").activeSelf());
  EXPECT_TRUE(camera.isPlay());
  EXPECT_TRUE(plane("Plane TL").selected()) << "the previewed plane stays enlarged";
  // Gives the moving test picture time to change, so that the second photo can differ from the
  // first.
  frames(20);
  takePhoto();
  // Same pointer, different pixels: the texture is refilled in place, which is why the first
  // pixels were kept in an Image of their own before going back.
  EXPECT_EQ(frozen(), photo);
  EXPECT_NE(frozen()->pixels().pixels, first.pixels) << "the test camera's picture moves";
}

TEST_F(AppManagerCaptureTest, ALaterRenderForSharingLeavesTheFrozenPhotoAlone) {
  enterPreview();
  takePhoto();
  ASSERT_TRUE(frozen());
  // Kept as a separate Image, because comparing the texture with itself later would prove nothing.
  Image kept = frozen()->pixels();
  // The share render raises the same event; nobody in the flow listens any more.
  component<PhotoController>("PhotoController").startRenderCameraForEdit();
  object("PhotoMask").setActive(false);
  frames(4);
  EXPECT_EQ(frozen()->pixels().pixels, kept.pixels);
}

TEST_F(AppManagerCaptureTest, TwoPressesBeforeThePictureCompleteTheFlowOnceAndLeaveNoSubscriber) {
  enterPreview();
  app->setMainPlayBtnClicked();
  app->setMainPlayBtnClicked();
  // Each press subscribes once more, so two are waiting for one picture. When it comes, both must
  // be gone and the mode must have moved only as far as the decorate menu.
  EXPECT_EQ(PhotoController::ScreenCaptureFinished.count(), 2u);
  frames(4);
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
  EXPECT_EQ(PhotoController::ScreenCaptureFinished.count(), 0u);
}

// Pressed from the filter menu, the capture must change neither the mode nor the mask, yet its
// subscription must still be gone after six frames.
TEST_F(AppManagerCaptureTest, APhotoOutsideThePreviewTakesNothingOver) {
  app->setMainPlayBtnClicked();
  frames(6);
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_MENU);
  EXPECT_FALSE(object("PhotoMask").activeSelf());
  EXPECT_EQ(PhotoController::ScreenCaptureFinished.count(), 0u);
}

TEST_F(AppManagerTest, ASceneChangeLeavesNoClassWideReferenceBehind) {
  enterPreview();
  app->setMainPlayBtnClicked();  // subscribed, waiting for the picture
  engine().scenes().addBuiltIn("empty", [](Scene&) {});
  // Replaces the scene that holds the app, so the fixture's app pointer must not be used from here
  // on. The checks below go through static members only.
  engine().scenes().load("empty");
  frames(2);
  EXPECT_FALSE(AppManager::instance);
  EXPECT_FALSE(PhotoController::ScreenCaptureFinished.hasSubscribers());
  EXPECT_FALSE(AppManager::IsMouseOverUI());
}

}  // namespace
}  // namespace zindelo
