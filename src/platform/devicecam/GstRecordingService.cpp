/*
 * Keeps at most one clip writer current and a list of stopped ones that are still finishing or
 * whose outcome has not been collected. start() picks a microphone by trial and makes the writer,
 * push() feeds it, and stop() moves it to the list, so a new clip can begin at once.
 * takeFinished() has to be called regularly, since only it takes ended writers off the list while
 * the service lives.
 */
#include "platform/devicecam/GstRecordingService.h"

#include <gst/gst.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/devicecam/GstRuntime.h"

namespace zindelo {

namespace {

constexpr GstClockTime kMicrophoneTimeout = 2 * GST_SECOND;
constexpr int kPictureChannels = 4;

// Whether a source is GStreamer's silent stand-in, which the automatic source picks when no real
// one opens.
bool isStandIn(GstElement* source) {
  // A plain element is its own source; only a bin such as autoaudiosrc hides the one it chose
  // among its children.
  if (!GST_IS_BIN(source)) return false;
  bool standIn = false;
  GstIterator* children = gst_bin_iterate_recurse(GST_BIN(source));
  GValue child = G_VALUE_INIT;
  while (gst_iterator_next(children, &child) == GST_ITERATOR_OK) {
    GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&child)));
    if (factory && g_strcmp0(gst_plugin_feature_get_name(factory), "audiotestsrc") == 0)
      standIn = true;
    // Drops this child's reference so that the iterator can fill the same value again.
    g_value_reset(&child);
  }
  g_value_unset(&child);
  gst_iterator_free(children);
  return standIn;
}

// Whether the element `name` makes and plays into a fakesink: a sound server and a device behind
// it, not a stand-in.
bool opens(const char* name) {
  GstElement* source = gst_element_factory_make(name, nullptr);
  if (!source) return false;
  GstElement* bin = gst_pipeline_new(nullptr);
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  gst_bin_add_many(GST_BIN(bin), source, sink, nullptr);
  bool playing = false;
  if (gst_element_link(source, sink) &&
      gst_element_set_state(bin, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
    GstState state = GST_STATE_NULL;
    playing = gst_element_get_state(bin, &state, nullptr, kMicrophoneTimeout) !=
                  GST_STATE_CHANGE_FAILURE &&
              state == GST_STATE_PLAYING && !isStandIn(source);
  }
  // GStreamer wants elements back in NULL before they are freed. The bin owns source and sink, so
  // its unref releases all three.
  gst_element_set_state(bin, GST_STATE_NULL);
  gst_object_unref(bin);
  return playing;
}

}  // namespace

GstRecordingService::GstRecordingService(std::filesystem::path videosFolder, BackgroundWork* work)
    : RecordingService(std::move(videosFolder)), work_(work) {}

GstRecordingService::~GstRecordingService() {
  // Moves a clip still recording to the list first, so that clearing the list covers it too.
  stop();
  finishing_.clear();  // each waits for its clip to be finished
}

std::string GstRecordingService::findMicrophone() {
  if (!GstRuntime::ensure()) return {};
  // Order is preference: the first that plays wins. Each trial can hold the caller for up to
  // kMicrophoneTimeout.
  for (const char* name : {"pipewiresrc", "pulsesrc", "autoaudiosrc"}) {
    if (opens(name)) return name;
  }
  return {};
}

Result<void> GstRecordingService::start(const std::filesystem::path& file, int width, int height,
                                        int fps, bool withSound) {
  if (recording()) return Failure{"a clip is recording already"};
  // A clip that ended by itself may still be current here; moving it to the list keeps its outcome
  // from being lost when current_ is replaced.
  stop();
  GstClipWriter::Settings settings;
  settings.file = file;
  settings.pictureSize = {width, height};
  settings.channels = kPictureChannels;
  settings.fps = fps;
  if (withSound) {
    settings.microphone = findMicrophone();
    if (settings.microphone.empty() && !toldNoMicrophone_) {
      Log::info("Recording: no microphone opens: clips have no sound track");
      toldNoMicrophone_ = true;
    }
  }
  auto started = GstClipWriter::start(std::move(settings), work_);
  if (!started) return Failure{started.error()};
  current_ = std::move(*started);
  return {};
}

bool GstRecordingService::push(const Image& picture, double timestamp) {
  return current_ && current_->push(picture, timestamp);
}

void GstRecordingService::stop() {
  if (!current_) return;
  current_->finish();
  // The move leaves current_ null, so a second stop() does nothing and push() returns false.
  finishing_.push_back(std::move(current_));
}

bool GstRecordingService::recording() const {
  return current_ && !current_->ended();
}

std::vector<ClipOutcome> GstRecordingService::takeFinished() {
  // A clip cut short by an error has ended while still current.
  if (current_ && current_->ended()) stop();
  std::vector<ClipOutcome> outcomes;
  // Unfinished clips move to the front and both groups keep their order: with B and D ended, A B C
  // D becomes A C B D, and B and D are reported and erased.
  auto ended = std::stable_partition(finishing_.begin(), finishing_.end(),
                                     [](const auto& clip) { return !clip->ended(); });
  for (auto it = ended; it != finishing_.end(); ++it) outcomes.push_back((*it)->outcome());
  finishing_.erase(ended, finishing_.end());
  return outcomes;
}

}  // namespace zindelo
