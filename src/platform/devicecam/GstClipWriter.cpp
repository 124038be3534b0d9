#include "platform/devicecam/GstClipWriter.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <system_error>

#include "platform/devicecam/GstRuntime.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

struct GstClipWriter::Shared {
  Settings settings;
  std::filesystem::path temporary;
  glm::ivec2 clipSize{0, 0};
  BackgroundWork* work = nullptr;
  GstElement* bin = nullptr;
  GstElement* source = nullptr;
  std::size_t maxPending = GstClipWriter::kLeastPending;

  // Main thread only.
  bool finishAsked = false;
  GstClockTime firstTime = GST_CLOCK_TIME_NONE;
  GstClockTime lastTime = GST_CLOCK_TIME_NONE;
  std::uint64_t pushed = 0;
  std::uint64_t dropped = 0;

  std::mutex mutex;
  // One per picture handed over and not yet encoded, oldest first.
  std::deque<BackgroundWork::Token> pending;
  std::uint64_t encoded = 0;
  BackgroundWork::Token finishing;
  std::atomic<bool> finishRequested{false};
  std::atomic<bool> ended{false};
  ClipOutcome outcome;
};

namespace {

// A stopped clip whose encoder goes this long without finishing a picture (or the end of the
// stream) is taken as a failure. Counted from the last picture done, not from the stop: a busy
// machine may still owe many seconds of pictures, and a clip it is still encoding is kept.
constexpr auto kLongestFinish = std::chrono::seconds(10);
constexpr GstClockTime kBusPoll = 100 * GST_MSECOND;
constexpr std::string_view kTemporarySuffix = ".part";

std::string errorText(GError* error, const char* fallback) {
  std::string text = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return text;
}

// Each encoded picture ends the wait of the oldest one handed over.
GstPadProbeReturn onEncoded(GstPad*, GstPadProbeInfo*, gpointer data) {
  auto* s = static_cast<GstClipWriter::Shared*>(data);
  std::lock_guard lock(s->mutex);
  ++s->encoded;
  if (!s->pending.empty()) s->pending.pop_front();
  return GST_PAD_PROBE_OK;
}

// The encoder runs on the streaming thread of the pictures' source, which yields to the frame
// loop (BackgroundWork::yieldWorkerThread): the encoder catches up in the gaps between frames,
// and a picture it is too far behind for is left out.
GstPadProbeReturn yieldToTheFrameLoop(GstPad*, GstPadProbeInfo*, gpointer data) {
  BackgroundWork::yieldWorkerThread(static_cast<GstClipWriter::Shared*>(data)->work);
  return GST_PAD_PROBE_REMOVE;
}

void removeQuietly(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

// Bus thread: waits for the end of the stream or an error, then leaves the clip in place or none.
void watchBus(GstClipWriter::Shared* s) {
  GstBus* bus = gst_element_get_bus(s->bin);
  auto types = static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS);
  std::string error;
  bool endOfStream = false;
  std::chrono::steady_clock::time_point deadline{};
  std::uint64_t encodedAtDeadline = 0;
  while (!endOfStream && error.empty()) {
    GstMessage* message = gst_bus_timed_pop_filtered(bus, kBusPoll, types);
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
      GError* gerror = nullptr;
      gst_message_parse_error(message, &gerror, nullptr);
      error = errorText(gerror, "the recording failed");
    } else if (message) {
      endOfStream = true;
    } else if (s->finishRequested.load()) {
      auto now = std::chrono::steady_clock::now();
      std::uint64_t encoded = 0;
      {
        std::lock_guard lock(s->mutex);
        encoded = s->encoded;
      }
      if (deadline == std::chrono::steady_clock::time_point{} || encoded != encodedAtDeadline) {
        deadline = now + kLongestFinish;
        encodedAtDeadline = encoded;
      }
      if (now > deadline) error = "the clip did not finish in time";
    }
    if (message) gst_message_unref(message);
  }
  gst_object_unref(bus);
  gst_element_set_state(s->bin, GST_STATE_NULL);

  ClipOutcome outcome;
  outcome.file = s->settings.file;
  outcome.size = s->clipSize;
  outcome.withSound = !s->settings.microphone.empty();
  {
    std::lock_guard lock(s->mutex);
    outcome.frames = s->encoded;
    s->pending.clear();
  }
  if (error.empty() && outcome.frames == 0) error = "the clip holds no picture";
  if (error.empty()) {
    if (auto placed = FileSystem::moveIntoPlace(s->temporary, s->settings.file); !placed)
      error = "the clip cannot be put in place: " + placed.error();
  }
  if (!error.empty()) {
    removeQuietly(s->temporary);
    outcome.frames = 0;
  }
  outcome.complete = error.empty();
  outcome.error = error;
  std::lock_guard lock(s->mutex);
  s->outcome = std::move(outcome);
  s->ended = true;
  s->finishing = {};
}

std::string pipelineText(const GstClipWriter::Shared& s) {
  const GstClipWriter::Settings& c = s.settings;
  // One encoder thread: a second waits for the first by spinning, which takes a core from the
  // frame loop on a two-core machine.
  std::string text =
      "appsrc name=pictures format=time is-live=false block=false caps=video/x-raw,"
      "format=" +
      std::string(c.channels == 3 ? "RGB" : "RGBA") + ",width=" + std::to_string(c.pictureSize.x) +
      ",height=" + std::to_string(c.pictureSize.y) + ",framerate=" + std::to_string(c.fps) +
      "/1 ! videoconvert ! videoscale ! video/x-raw,format=I420,width=" +
      std::to_string(s.clipSize.x) + ",height=" + std::to_string(s.clipSize.y) +
      " ! vp8enc name=encoder deadline=1 cpu-used=16 threads=1 lag-in-frames=0"
      " target-bitrate=2000000 keyframe-max-dist=" +
      std::to_string(c.fps * 2) + " ! webmmux name=mux ! filesink name=file sync=false";
  if (!c.microphone.empty()) {
    text += " " + c.microphone +
            " name=microphone ! queue ! audioconvert ! audioresample ! opusenc ! queue ! mux.";
  }
  return text;
}

}  // namespace

GstClipWriter::GstClipWriter(std::unique_ptr<Shared> shared) : shared_(std::move(shared)) {
  busThread_ = std::thread(watchBus, shared_.get());
}

Result<std::unique_ptr<GstClipWriter>> GstClipWriter::start(Settings settings,
                                                            BackgroundWork* work) {
  if (!GstRuntime::ensure()) return Failure{"GStreamer is not available"};
  if (settings.pictureSize.x <= 0 || settings.pictureSize.y <= 0 || settings.fps <= 0 ||
      (settings.channels != 3 && settings.channels != 4)) {
    return Failure{"a clip needs a picture size, a rate and RGB or RGBA pictures"};
  }
  auto s = std::make_unique<Shared>();
  s->settings = std::move(settings);
  s->work = work;
  s->clipSize = RecordingService::clipSize(s->settings.pictureSize);
  const auto pictureBytes = static_cast<std::size_t>(s->settings.pictureSize.x) *
                            static_cast<std::size_t>(s->settings.pictureSize.y) *
                            static_cast<std::size_t>(s->settings.channels);
  s->maxPending = std::max(kLeastPending, s->settings.queueBytes / pictureBytes);
  // Two clips started in one second want one name: each takes its own, the temporary file
  // made exclusively with it, so neither replaces the other.
  auto claimed = FileSystem::claimNewName(s->settings.file, kTemporarySuffix);
  if (!claimed) return Failure{claimed.error()};
  s->settings.file = claimed->file;
  s->temporary = claimed->temporary;

  GError* error = nullptr;
  s->bin = gst_parse_launch(pipelineText(*s).c_str(), &error);
  if (!s->bin) {
    removeQuietly(s->temporary);
    return Failure{errorText(error, "the recording pipeline cannot be made")};
  }
  if (error) g_error_free(error);
  s->source = gst_bin_get_by_name(GST_BIN(s->bin), "pictures");
  GstElement* sink = gst_bin_get_by_name(GST_BIN(s->bin), "file");
  GstElement* encoder = gst_bin_get_by_name(GST_BIN(s->bin), "encoder");
  g_object_set(sink, "location", s->temporary.c_str(), nullptr);
  GstPad* pictures = gst_element_get_static_pad(s->source, "src");
  gst_pad_add_probe(pictures, GST_PAD_PROBE_TYPE_BUFFER, yieldToTheFrameLoop, s.get(), nullptr);
  gst_object_unref(pictures);
  GstPad* encoded = gst_element_get_static_pad(encoder, "src");
  gst_pad_add_probe(encoded, GST_PAD_PROBE_TYPE_BUFFER, onEncoded, s.get(), nullptr);
  gst_object_unref(encoded);
  gst_object_unref(encoder);
  gst_object_unref(sink);

  if (gst_element_set_state(s->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    GstBus* bus = gst_element_get_bus(s->bin);
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    GError* failure = nullptr;
    if (message) gst_message_parse_error(message, &failure, nullptr);
    std::string reason = errorText(failure, "the recording pipeline refused to start");
    if (message) gst_message_unref(message);
    gst_element_set_state(s->bin, GST_STATE_NULL);
    gst_object_unref(s->source);
    gst_object_unref(s->bin);
    removeQuietly(s->temporary);
    return Failure{reason};
  }
  return std::unique_ptr<GstClipWriter>(new GstClipWriter(std::move(s)));
}

GstClipWriter::~GstClipWriter() {
  finish();
  if (busThread_.joinable()) busThread_.join();
  gst_object_unref(shared_->source);
  gst_object_unref(shared_->bin);
}

bool GstClipWriter::push(const Image& picture, double timestamp) {
  Shared& s = *shared_;
  if (s.finishAsked || s.ended || picture.width != s.settings.pictureSize.x ||
      picture.height != s.settings.pictureSize.y || picture.channels != s.settings.channels ||
      !picture.valid()) {
    return false;
  }
  auto time = static_cast<GstClockTime>(std::max(0.0, timestamp) * GST_SECOND);
  if (!GST_CLOCK_TIME_IS_VALID(s.firstTime)) s.firstTime = time;
  GstClockTime pts = time >= s.firstTime ? time - s.firstTime : 0;
  // Two pictures at one time would make the stream go back: the later one is left out.
  if (GST_CLOCK_TIME_IS_VALID(s.lastTime) && pts <= s.lastTime) return false;
  {
    std::lock_guard lock(s.mutex);
    if (s.pending.size() >= s.maxPending) {
      ++s.dropped;
      return false;
    }
    s.pending.push_back(s.work ? s.work->begin() : BackgroundWork::Token{});
  }
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, picture.byteSize(), nullptr);
  GstMapInfo map;
  gst_buffer_map(buffer, &map, GST_MAP_WRITE);
  // The picture's rows run bottom up; a video's run top down.
  const std::size_t row = picture.rowBytes();
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(map.data + static_cast<std::size_t>(picture.height - 1 - y) * row,
                picture.row(y).data(), row);
  }
  gst_buffer_unmap(buffer, &map);
  GST_BUFFER_PTS(buffer) = pts;
  GST_BUFFER_DURATION(buffer) = GST_SECOND / static_cast<GstClockTime>(s.settings.fps);
  s.lastTime = pts;
  ++s.pushed;
  if (gst_app_src_push_buffer(GST_APP_SRC(s.source), buffer) != GST_FLOW_OK) {
    std::lock_guard lock(s.mutex);
    if (!s.pending.empty()) s.pending.pop_back();
    return false;
  }
  return true;
}

void GstClipWriter::finish() {
  Shared& s = *shared_;
  if (s.finishAsked) return;
  s.finishAsked = true;
  {
    std::lock_guard lock(s.mutex);
    if (!s.ended && s.work) s.finishing = s.work->begin();
  }
  gst_app_src_end_of_stream(GST_APP_SRC(s.source));
  // The muxer ends the file once every track has ended: a live microphone must be told.
  if (GstElement* microphone = gst_bin_get_by_name(GST_BIN(s.bin), "microphone")) {
    gst_element_send_event(microphone, gst_event_new_eos());
    gst_object_unref(microphone);
  }
  s.finishRequested = true;
}

bool GstClipWriter::ended() const {
  return shared_->ended;
}

ClipOutcome GstClipWriter::outcome() {
  if (busThread_.joinable()) busThread_.join();
  ClipOutcome outcome = shared_->outcome;
  outcome.dropped = shared_->dropped;
  return outcome;
}

}  // namespace zindelo
