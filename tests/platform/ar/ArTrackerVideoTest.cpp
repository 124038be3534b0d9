// The real tracker against the rendered test video: each target must be
// reported in the frames where the video's key says it is fully in view and
// not where it is absent, allowing a few frames at each change.

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/ar/ArTestPictures.h"
#include "platform/ar/OpenCvArTracker.h"
#include "platform/core/BackgroundWork.h"
#include "platform/devicecam/GstRuntime.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

const fs::path kVideoDir = fs::path(ZINDELO_ASSETS_DIR) / "video";

// Every frame of a video file, grey and top-down; empty when it cannot be decoded.
std::vector<GreyImage> decodeGrey(const fs::path& file) {
  std::vector<GreyImage> frames;
  if (!GstRuntime::ensure()) return frames;
  const std::string description = "filesrc location=\"" + file.string() +
                                  "\" ! decodebin ! videoconvert ! video/x-raw,format=GRAY8 ! "
                                  "appsink name=out sync=false";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (error) g_error_free(error);
  if (!pipeline) return frames;
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  while (GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink))) {
    GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int width = 0, height = 0;
    gst_structure_get_int(caps, "width", &width);
    gst_structure_get_int(caps, "height", &height);
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      // GRAY8 rows are padded to four bytes.
      const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
      GreyImage frame = GreyImage::blank(width, height);
      for (int y = 0; y < height; ++y) {
        std::copy_n(map.data + stride * static_cast<std::size_t>(y), width,
                    frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
      }
      frames.push_back(std::move(frame));
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
  }
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(sink);
  gst_object_unref(pipeline);
  return frames;
}

// The frames within `slack` of a frame whose state differs are not judged.
bool settled(const nlohmann::json& key, std::size_t frame, const std::string& name, int slack) {
  const auto state = key[frame][name];
  for (int d = -slack; d <= slack; ++d) {
    const auto other = static_cast<std::ptrdiff_t>(frame) + d;
    if (other < 0 || other >= static_cast<std::ptrdiff_t>(key.size())) continue;
    if (key[static_cast<std::size_t>(other)][name] != state) return false;
  }
  return true;
}

TEST(ArTrackerVideoTest, ReportsEachTargetWhileFullyInViewAndNeverWhileAbsent) {
  const auto key = nlohmann::json::parse(std::ifstream(kVideoDir / "ar_targets_480x640.json"));
  const auto frames = decodeGrey(kVideoDir / "ar_targets_480x640.webm");
  ASSERT_EQ(frames.size(), key["frames"].size());

  BackgroundWork work;
  OpenCvArTracker tracker(std::vector{testutil::shippedDatasetDir()}, &work);
  constexpr int kSlack = 2;
  int judged = 0;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    tracker.submit(frames[f]);
    work.waitIdle();
    tracker.runFrame(nullptr);
    for (const std::string name : {"ps1", "pa2"}) {
      const std::string state = key["frames"][f][name];
      if (state == "partial" || !settled(key["frames"], f, name, kSlack)) continue;
      ++judged;
      EXPECT_EQ(tracker.status(name) == TrackableStatus::Tracked, state == "full")
          << name << " in frame " << f << " (" << state << ")";
      // The video's targets are 0.45 to 0.5 m away.
      if (const auto* found = tracker.find(name)) {
        EXPECT_NEAR(glm::length(found->position), 0.47, 0.07) << name << " in frame " << f;
      }
    }
  }
  EXPECT_GT(judged, 120);
}

}  // namespace
}  // namespace zindelo
