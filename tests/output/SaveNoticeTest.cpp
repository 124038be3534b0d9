// The note after a save: the album's place, or what failed, on its label, faded in, held,
// faded out, and nothing while the note is switched off.

#include "output/SaveNotice.h"

#include <gtest/gtest.h>

#include "output/ImagePickAndSave.h"
#include "output/PhotoController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {
namespace {

// Puts a label and the notice on one object of a headless scene. The tests raise the save and
// share signals themselves, so no photo is written.
class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    HostSettings settings;
    settings.rendering = false;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    host->engine().scenes().addBuiltIn("note", [this](Scene& scene) {
      auto& object = scene.createObject("Note");
      label = object.addComponent<UiLabel>();
      // Starts invisible, so an alpha of 1 read later cannot be left over from the setup.
      label->setAlpha(0);
      notice = object.addComponent<SaveNotice>();
    });
    host->engine().scenes().load("note");
    // The builder above must have run by the end of this frame: the tests use label and notice
    // without a null check.
    host->runFrame();
  }
  void TearDown() override {
    // Goes first, while the echo is still off, so that closing the host adds nothing to the test
    // output. label and notice dangle from here on.
    host.reset();
    Log::setEcho(true);
  }
  void seconds(double s) {
    // Counts 60 frames to a second and adds one: 0.5 runs 31 frames, 2.0 runs 121.
    for (int i = 0; i < static_cast<int>(s * 60) + 1; ++i) host->runFrame();
  }

  std::unique_ptr<HeadlessHost> host;
  UiLabel* label = nullptr;
  SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, SaveShowsTheAlbumForAMomentThenFades) {
  ImagePickAndSave::SaveCompleted.raise("/home/ann/Pictures/Zindelo/Zindlo_20240305140709.png");
  // No frame has run since the signal, so the text is set inside raise(). Only the path's last two
  // folders show, not the file name.
  EXPECT_EQ(label->text(), "Saved to Pictures/Zindelo");
  seconds(0.5);
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
  seconds(2.0);
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
}

TEST_F(SaveNoticeTest, AFailedSaveShowsWhatFailedForAMomentThenFades) {
  ImagePickAndSave::SaveFailed.raise(ImagePickAndSave::kPicturesFull);
  EXPECT_EQ(label->text(), "Could not save the photo: the Pictures folder is full");
  seconds(0.5);
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
  seconds(2.0);
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
}

TEST_F(SaveNoticeTest, ARefusedShareShowsWhy) {
  PhotoController::ShareFailed.raise(PhotoController::kShareDiskFull);
  EXPECT_EQ(label->text(), "Could not share the photo: the disk is full");
}

TEST_F(SaveNoticeTest, SwitchedOffItHearsNoSave) {
  notice->setEnabled(false);
  ImagePickAndSave::SaveCompleted.raise("/p/Pictures/Zindelo/a.png");
  EXPECT_EQ(label->text(), "");
  ImagePickAndSave::SaveFailed.raise(ImagePickAndSave::kPicturesFull);
  EXPECT_EQ(label->text(), "");
  // An unchanged text could also come from a handler that ignores the signal; this proves that
  // switching off ends the subscription itself.
  EXPECT_FALSE(ImagePickAndSave::SaveCompleted.hasSubscribers());
  EXPECT_FALSE(ImagePickAndSave::SaveFailed.hasSubscribers());
}

}  // namespace
}  // namespace zindelo
