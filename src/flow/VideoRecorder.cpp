/*
 * Records the live preview into a clip file, from the button press to the entry in the media
 * index. StartRecording checks everything it needs before it changes any state; then tick asks the
 * renderer for a picture whenever the camera feed has a new frame and hands the pictures grabbed
 * earlier to the RecordingService. Stopping and finishing are separate: StopRecording closes the
 * input, and finishClips collects the outcome in a later step, whether or not another clip is
 * being recorded.
 */
#include "flow/VideoRecorder.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "camera/WebCameraController.h"
#include "flow/AppManager.h"
#include "output/PhotoController.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/FreeSpace.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/PicturesFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {

ZINDELO_REGISTER(VideoRecorder) {
  r.field("targetCamera", &VideoRecorder::targetCamera)
      .field("webCamera", &VideoRecorder::webCamera)
      .field("mediaToggle", &VideoRecorder::mediaToggle)
      .field("timeLabel", &VideoRecorder::timeLabel)
      .field("withSound", &VideoRecorder::withSound)
      .property("isRecording", [](const VideoRecorder& v) { return v.isRecording(); })
      .operation("StartRecording", &VideoRecorder::StartRecording)
      .operation("StopRecording", &VideoRecorder::StopRecording);
}

namespace {

std::int64_t secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The file is already complete when this runs, so a failure here costs the index entry and is
// logged, while the clip stays on disk.
void indexClip(const AppPaths& paths, const ClipOutcome& clip) {
  std::error_code error;
  // The error_code form does not throw; a size that cannot be read is entered as 0.
  auto bytes = std::filesystem::file_size(clip.file, error);
  // The clip lies in its album, in the Videos folder.
  auto index = MediaIndex::open(paths.persistentDataPath() / MediaIndex::kFileName,
                                {{clip.file.parent_path().parent_path(), MediaKind::Video}});
  Result<void> added = index
                           ? index->add({clip.file.string(), VideoRecorder::kAlbum,
                                         error ? 0 : static_cast<std::int64_t>(bytes), clip.size.x,
                                         clip.size.y, secondsNow(), MediaKind::Video})
                           : Result<void>{Failure{index.error()}};
  if (!added) Log::error("VideoRecorder: the clip is not in the media index: " + added.error());
}

}  // namespace

// Minutes are not split into hours: 75.9 gives "1:15" and 3661 gives "61:01". A negative time
// shows as "0:00".
std::string VideoRecorder::runningTime(double seconds) {
  auto whole = static_cast<long>(seconds < 0 ? 0 : seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// A reference set in the scene is kept; the scene is searched for the unset ones.
void VideoRecorder::start() {
  if (!targetCamera) {
    if (auto* photo = scene()->findComponent<PhotoController>())
      targetCamera = photo->targetCamera();
  }
  if (!webCamera) webCamera = scene()->findComponent<WebCameraController>();
  if (!mediaToggle) {
    if (auto* app = scene()->findComponent<AppManager>()) mediaToggle = app->mediaToggle();
  }
}

RecordingService* VideoRecorder::service() const {
  return context().service<RecordingService>();
}

void VideoRecorder::StartRecording() {
  if (recording_) return;
  RecordingService* recorder = service();
  auto* clock = context().service<WallClock>();
  // The shared pointer keeps the feed alive for the clip and later tells whether the camera was
  // switched.
  std::shared_ptr<CameraFeed> feed = webCamera ? webCamera->cameraTexture : nullptr;
  // The screen's camera layer is the preview camera's view while that camera draws on the screen.
  if (!recorder || !clock || !renderer() || !targetCamera || targetCamera->targetTexture || !feed) {
    Log::warning(
        "VideoRecorder: nothing to record with (a recording service, a wall clock, a renderer, "
        "the preview's camera drawing on the screen and a camera feed are needed)");
    return;
  }
  // A clip of the last picture held would look recorded and show nothing.
  if (feed->isInterrupted()) {
    Log::warning("VideoRecorder: no clip: the camera has stopped and is being tried again");
    if (timeLabel) timeLabel->setText(kCameraStopped);
    return;
  }
  auto album = PicturesFolder(recorder->videosFolder()).album(kAlbum);
  // An album that is a link out of the Videos folder would have the clip written wherever it
  // points.
  if (album) {
    if (auto inside = FileSystem::checkDirectlyIn(*album, recorder->videosFolder()); !inside)
      album = Failure{inside.error()};
  }
  if (!album) {
    Log::error("VideoRecorder: no album for the clip: " + album.error());
    return;
  }
  if (!FreeSpace::of(context()).roomFor(*album, kClipReserveBytes)) {
    Log::error("VideoRecorder: no clip: too little free space in " + album->string());
    if (timeLabel) timeLabel->setText(kDiskFull);
    return;
  }
  // The recorder and the screen grabs get this same size, so the pictures pushed match the clip.
  const glm::ivec2 size = RecordingService::clipSize(context().screenSize());
  auto file = *album / (std::string(kBaseName) + clock->now().timeStamp() + ".webm");
  if (auto started = recorder->start(file, size.x, size.y, feed->request().fps, withSound);
      !started) {
    Log::error("VideoRecorder: the recording cannot start: " + started.error());
    return;
  }
  // Nothing was changed up to here, so each return above leaves the recorder idle and ready for
  // another press.
  recording_ = true;
  feed_ = std::move(feed);
  clipSize_ = size;
  startTime_ = context().time().time;
  // The clip begins with what the preview shows at the press.
  if (feed_->frameCount() > 0) askPicture();
  // The current frame is accounted for; tick asks again when the count moves on.
  lastFrame_ = feed_->frameCount();
  showTime();
}

// The order matters: pushGrabbed does nothing once recording_ is false, and the recorder must get
// the last pictures before it is told to stop. Clearing the grab keeps a leftover picture out of
// the next clip. A call while idle returns at once.
void VideoRecorder::StopRecording() {
  if (!recording_) return;
  // The pictures grabbed in earlier frames belong to the clip; one asked for in this frame is
  // not drawn yet.
  pushGrabbed();
  if (Renderer* r = renderer()) r->screenGrab().clear();
  recording_ = false;
  feed_.reset();
  if (RecordingService* recorder = service()) recorder->stop();
  if (timeLabel) timeLabel->setText("");
}

// The first reason that holds is returned for the log, and null means carry on. The service is
// asked first because a recording can end without StopRecording.
const char* VideoRecorder::reasonToStop() const {
  if (RecordingService* recorder = service(); !recorder || !recorder->recording())
    return "the clip ended";
  if (mediaToggle && mediaToggle->isOn()) return "the photo side was chosen";
  if (AppManager::instance && AppManager::instance->pageMode() != TAMSO::PAGEMODE::FLITER_PREVIEW)
    return "the preview was left";
  // A camera switch opens a new feed.
  if (!webCamera || webCamera->cameraTexture != feed_) return "the camera changed";
  return nullptr;
}

void VideoRecorder::tick() {
  if (recording_) {
    if (const char* reason = reasonToStop()) {
      Log::info(std::string("VideoRecorder: the recording stops: ") + reason);
      bool photoSide = mediaToggle && mediaToggle->isOn();
      StopRecording();
      // The buttons swap back as the stop button would have them, but on the photo side,
      // where the switch has shown the photo button already.
      if (!photoSide && AppManager::instance) AppManager::instance->OnStopRecordingEvent();
    } else {
      pushGrabbed();
      // One picture is asked for per change of the frame count: with a 30 fps camera and 60 ticks
      // a second, that is about every second tick.
      if (feed_->frameCount() != lastFrame_) {
        lastFrame_ = feed_->frameCount();
        askPicture();
      }
      showTime();
    }
  }
  // Outside the recording branch, because a clip's outcome can arrive after recording_ has gone
  // false.
  finishClips();
}

// Closes a clip still running when the component is disabled.
void VideoRecorder::disable() {
  StopRecording();
}

Renderer* VideoRecorder::renderer() const {
  return context().service<Renderer>();
}

// The picture is stamped with the frame clock, the same clock that startTime_ and the running time
// use.
void VideoRecorder::askPicture() {
  if (Renderer* r = renderer()) r->screenGrab().ask(clipSize_, context().time().time);
}

void VideoRecorder::pushGrabbed() {
  Renderer* r = renderer();
  RecordingService* recorder = service();
  if (!recording_ || !r || !recorder) return;
  for (const ScreenGrab::Picture& picture : r->screenGrab().take())
    recorder->push(picture.image, picture.time);
}

// A clip that is not complete is logged and skipped, so it gets no index entry; the others in the
// batch are still handled.
void VideoRecorder::finishClips() {
  RecordingService* recorder = service();
  if (!recorder) return;
  for (const ClipOutcome& clip : recorder->takeFinished()) {
    if (!clip.complete) {
      Log::error("VideoRecorder: the clip was not saved: " + clip.error);
      continue;
    }
    Log::info("VideoRecorder: saved the clip " + clip.file.string());
    if (auto* paths = context().service<AppPaths>()) indexClip(*paths, clip);
  }
}

void VideoRecorder::showTime() {
  if (timeLabel) timeLabel->setText(runningTime(context().time().time - startTime_));
}

}  // namespace zindelo
