#include "platform/devicecam/GstFrameSource.h"

#include <gst/app/gstappsink.h>
#include <gst/base/gsttypefindhelper.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/devicecam/FrameConverter.h"
#include "platform/devicecam/FrameMailbox.h"
#include "platform/devicecam/GstFrameClockPlayback.h"
#include "platform/devicecam/GstRuntime.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

struct GstFrameSource::Pipeline {
  GstElement* bin = nullptr;
  GstElement* tail = nullptr;  // videoconvert, linked once decodebin finds the video
  FrameMailbox* mailbox = nullptr;
  FrameConverter converter;  // the thread that delivers: streaming, or main on the frame clock
  int rotation = 0;
  FeedRequest request;
  bool loops = false;
  // The earliest time the next frame may have to be kept; decoding thread only.
  GstClockTime nextFrame = GST_CLOCK_TIME_NONE;
  std::atomic<std::uint64_t> framesThisLoop{0};
  std::atomic<bool> failed{false};
  std::thread busThread;
  std::unique_ptr<GstFrameClockPlayback> clocked;  // a video file on the frame clock
};

namespace {

constexpr const char* kStopMessage = "zindelo-stop";

std::string errorText(GError* error, const char* fallback) {
  std::string text = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return text;
}

// The reason a state change failed, from the error it posted.
std::string postedError(GstElement* bin) {
  GstBus* bus = gst_element_get_bus(bin);
  GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
  gst_object_unref(bus);
  if (!message) return "the camera refused to start";
  GError* error = nullptr;
  gst_message_parse_error(message, &error, nullptr);
  gst_message_unref(message);
  return errorText(error, "the camera refused to start");
}

// A still picture (PNG, JPEG, ...) by what GStreamer's type finders make of the file's head: the
// type decodebin would find in it, an image/* one.
bool isStillPicture(const std::string& path) {
  auto head = FileSystem::readHead(path, 64 * 1024);
  if (!head || head->empty()) return false;
  GstCaps* caps = gst_type_find_helper_for_data(nullptr, head->data(), head->size(), nullptr);
  if (!caps) return false;
  bool still = gst_caps_get_size(caps) > 0 &&
               g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "image/");
  gst_caps_unref(caps);
  return still;
}

// Never faster than asked: a frame that comes sooner than one period after the last one kept is
// dropped before it is converted. By timestamp, so it holds for any stream, including one of
// variable rate (framerate 0/1, frames without a duration), on which GStreamer's videorate aborts.
GstPadProbeReturn limitRate(GstPad*, GstPadProbeInfo* info, gpointer data) {
  auto* p = static_cast<GstFrameSource::Pipeline*>(data);
  if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
    // A new segment (the start, or a loop's seek back) starts the count over.
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_SEGMENT)
      p->nextFrame = GST_CLOCK_TIME_NONE;
    return GST_PAD_PROBE_OK;
  }
  GstClockTime time = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
  if (!GST_CLOCK_TIME_IS_VALID(time) || p->request.fps <= 0) return GST_PAD_PROBE_OK;
  const GstClockTime period = GST_SECOND / static_cast<GstClockTime>(p->request.fps);
  // A little slack, so a source at exactly the asked rate loses nothing to rounding.
  if (GST_CLOCK_TIME_IS_VALID(p->nextFrame) && time + period / 8 < p->nextFrame)
    return GST_PAD_PROBE_DROP;
  // Kept frames stay on the asked rate's grid; after a gap the grid starts anew.
  bool onGrid = GST_CLOCK_TIME_IS_VALID(p->nextFrame) && time < p->nextFrame + period;
  p->nextFrame = (onGrid ? p->nextFrame : time) + period;
  return GST_PAD_PROBE_OK;
}

void onPadAdded(GstElement*, GstPad* pad, gpointer data) {
  auto* p = static_cast<GstFrameSource::Pipeline*>(data);
  GstCaps* caps = gst_pad_get_current_caps(pad);
  if (!caps) caps = gst_pad_query_caps(pad, nullptr);
  bool video = caps && gst_caps_get_size(caps) > 0 &&
               g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "video/");
  if (caps) gst_caps_unref(caps);
  if (!video) return;  // sound and the like stay unlinked, which decodebin allows beside a video
  GstPad* sink = gst_element_get_static_pad(p->tail, "sink");
  if (!gst_pad_is_linked(sink)) gst_pad_link(pad, sink);
  gst_object_unref(sink);
}

// Turns, crops and scales the picture into the mailbox.
void deliver(GstFrameSource::Pipeline* p, GstSample* sample) {
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstVideoInfo info;
  GstVideoFrame frame;
  if (caps && buffer && gst_video_info_from_caps(&info, caps) &&
      gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
    glm::ivec2 size{GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame)};
    if (p->converter.geometry().sensorSize() != size) {
      p->converter.configure(FrameGeometry::forRequest(size, p->rotation, p->request));
    }
    p->converter.convert(static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                         static_cast<std::size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0)),
                         p->mailbox->back());
    gst_video_frame_unmap(&frame);
    p->mailbox->publish();
    ++p->framesThisLoop;
  }
}

GstFlowReturn onNewSample(GstAppSink* sink, gpointer data) {
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_OK;
  deliver(static_cast<GstFrameSource::Pipeline*>(data), sample);
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

// A loop lasts at least this long, so a still picture or a clip of a few frames given as a video
// does not spin the decoder.
constexpr auto kShortestLoop = std::chrono::milliseconds(500);

// Handles one message; true when the bus thread is done.
bool handle(GstFrameSource::Pipeline* p, GstMessage* message) {
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_APPLICATION:
      return gst_message_has_name(message, kStopMessage);
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      p->failed = true;
      p->mailbox->fail(errorText(error, "the stream failed"));
      return true;
    }
    default:
      return false;
  }
}

// Runs until stop() posts its message or the stream fails; files start over at their end.
void watchBus(GstFrameSource::Pipeline* p) {
  GstBus* bus = gst_element_get_bus(p->bin);
  auto types =
      static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS | GST_MESSAGE_APPLICATION);
  auto stopOrError = static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_APPLICATION);
  auto loopStart = std::chrono::steady_clock::now();
  for (bool done = false; !done;) {
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE, types);
    if (!message) break;
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_EOS) {
      done = handle(p, message);
    } else if (p->clocked) {
      // The frame clock's playback starts the file over itself, when its pictures are taken.
    } else if (!p->loops || p->framesThisLoop.exchange(0) == 0) {
      // A loop that brought no picture would only come round again at once.
      p->mailbox->fail(p->loops ? "the video holds no pictures"
                                : "the camera stopped sending pictures");
      done = true;
    } else {
      auto left = kShortestLoop - (std::chrono::steady_clock::now() - loopStart);
      if (left > std::chrono::nanoseconds(0)) {
        auto wait = static_cast<GstClockTime>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(left).count());
        if (GstMessage* early = gst_bus_timed_pop_filtered(bus, wait, stopOrError)) {
          done = handle(p, early);
          gst_message_unref(early);
        }
      }
      if (!done &&
          !gst_element_seek_simple(
              p->bin, GST_FORMAT_TIME,
              static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0)) {
        p->mailbox->fail("the video cannot start over");
        done = true;
      }
      loopStart = std::chrono::steady_clock::now();
    }
    gst_message_unref(message);
  }
  gst_object_unref(bus);
}

Result<GstElement*> makeHead(const GstSourceInfo& source) {
  GstElement* head = nullptr;
  if (!source.filePath.empty()) {
    head = gst_element_factory_make("filesrc", nullptr);
    if (head) g_object_set(head, "location", source.filePath.c_str(), nullptr);
  } else if (source.device) {
    head = gst_device_create_element(GST_DEVICE(source.device.get()), nullptr);
  } else if (!source.launch.empty()) {
    GError* error = nullptr;
    head = gst_parse_bin_from_description(source.launch.c_str(), TRUE, &error);
    if (!head) return Failure{errorText(error, "the source description is not valid")};
    if (error) g_error_free(error);
  } else {
    return Failure{source.name.empty() ? "no camera is present" : "no such camera"};
  }
  if (!head) return Failure{"the GStreamer source cannot be made"};
  return head;
}

}  // namespace

GstFrameSource::GstFrameSource(GstSourceInfo source, FeedRequest request)
    : source_(std::move(source)), request_(request) {}

GstFrameSource::~GstFrameSource() {
  stop();
}

Result<void> GstFrameSource::start(FrameMailbox& mailbox) {
  if (pipeline_) return {};
  if (!GstRuntime::ensure()) return Failure{"GStreamer is not available"};
  if (source_.present && !source_.present->load()) return Failure{"the device went away"};
  // filesrc opens the file itself, and would wait for ever on a pipe with no writer.
  if (!source_.filePath.empty()) {
    if (auto regular = FileSystem::checkRegularFile(source_.filePath); !regular) {
      return Failure{regular.error()};
    }
  }
  auto madeHead = makeHead(source_);
  if (!madeHead) return Failure{madeHead.error()};
  GstElement* head = *madeHead;

  auto p = std::make_unique<Pipeline>();
  p->mailbox = &mailbox;
  p->rotation = source_.rotation;
  p->request = request_;
  // A still picture has no next frame to wait for: imagefreeze repeats it at the asked rate, so
  // the file never ends and does not loop.
  const bool still = !source_.filePath.empty() && isStillPicture(source_.filePath);
  p->loops = !source_.filePath.empty() && !still;
  const bool clocked = p->loops && request_.followsFrameClock;
  p->bin = gst_pipeline_new(nullptr);
  gst_bin_add(GST_BIN(p->bin), head);

  GstElement* filter =
      source_.caps.empty() ? nullptr : gst_element_factory_make("capsfilter", nullptr);
  GstElement* decode = gst_element_factory_make("decodebin", nullptr);
  GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
  GstElement* freeze = still ? gst_element_factory_make("imagefreeze", nullptr) : nullptr;
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  const char* missing = !decode                              ? "decodebin"
                        : !convert                           ? "videoconvert"
                        : still && !freeze                   ? "imagefreeze"
                        : !sink                              ? "appsink"
                        : (!source_.caps.empty() && !filter) ? "capsfilter"
                                                             : nullptr;
  for (GstElement* e : {filter, decode, convert, freeze, sink}) {
    if (e) gst_bin_add(GST_BIN(p->bin), e);
  }
  bool linked = false;
  if (!missing) {
    if (filter) {
      GstCaps* caps = gst_caps_from_string(source_.caps.c_str());
      g_object_set(filter, "caps", caps, nullptr);
      if (caps) gst_caps_unref(caps);
    }
    // A still picture is converted once and repeated at the asked rate, always on the clock (as
    // fast as it goes would only spin).
    std::string rgba = "video/x-raw,format=RGBA";
    if (still) rgba += ",framerate=" + std::to_string(std::max(request_.fps, 1)) + "/1";
    GstCaps* sinkCaps = gst_caps_from_string(rgba.c_str());
    // On the frame clock a video decodes a few pictures ahead and waits for them to be taken.
    g_object_set(sink, "caps", sinkCaps, "sync", !clocked && (source_.paced || still),
                 "max-buffers", static_cast<guint>(clocked ? 4 : 1), "drop", !clocked,
                 "emit-signals", FALSE, nullptr);
    gst_caps_unref(sinkCaps);
    linked = (filter ? gst_element_link_many(head, filter, decode, nullptr)
                     : gst_element_link(head, decode)) &&
             (freeze ? gst_element_link_many(convert, freeze, sink, nullptr)
                     : gst_element_link(convert, sink));
  }
  if (missing || !linked) {
    gst_object_unref(p->bin);
    return Failure{missing ? std::string("the GStreamer element '") + missing + "' is missing"
                           : "the camera's picture cannot be taken"};
  }
  p->tail = convert;
  if (!still) {
    GstPad* convertSink = gst_element_get_static_pad(convert, "sink");
    gst_pad_add_probe(convertSink,
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                   GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      limitRate, p.get(), nullptr);
    gst_object_unref(convertSink);
  }
  g_signal_connect(decode, "pad-added", G_CALLBACK(onPadAdded), p.get());
  if (!clocked) {
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = onNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, p.get(), nullptr);
  }

  if (gst_element_set_state(p->bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    std::string reason = postedError(p->bin);
    gst_element_set_state(p->bin, GST_STATE_NULL);
    gst_object_unref(p->bin);
    return Failure{reason};
  }
  if (clocked) {
    Pipeline* shared = p.get();
    p->clocked = std::make_unique<GstFrameClockPlayback>(
        p->bin, sink, request_.fps, mailbox, p->failed,
        [shared](GstSample* sample) { deliver(shared, sample); });
  }
  p->busThread = std::thread(watchBus, p.get());
  pipeline_ = std::move(p);
  return {};
}

void GstFrameSource::stop() {
  if (!pipeline_) return;
  GstBus* bus = gst_element_get_bus(pipeline_->bin);
  gst_bus_post(bus, gst_message_new_application(nullptr, gst_structure_new_empty(kStopMessage)));
  gst_object_unref(bus);
  if (pipeline_->busThread.joinable()) pipeline_->busThread.join();
  // Joins the streaming threads: no frame reaches the mailbox after this.
  gst_element_set_state(pipeline_->bin, GST_STATE_NULL);
  gst_object_unref(pipeline_->bin);
  pipeline_.reset();
}

void GstFrameSource::poll(const FrameTime& time) {
  if (!pipeline_) return;
  if (source_.present && !source_.present->load()) {
    pipeline_->mailbox->fail("the device went away");
  } else if (pipeline_->clocked) {
    pipeline_->clocked->show(time);
  }
}

}  // namespace zindelo
