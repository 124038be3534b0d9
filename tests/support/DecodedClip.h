#pragma once
// A WebM clip decoded the way a player would: filesrc ! matroskademux ! vp8dec
// ! videoconvert into an RGBA appsink, every picture kept (top row first), and
// whether the file has a sound track. A file that does not decode gives an
// error and no pictures.

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zindelo::testutil {

struct DecodedClip {
  std::string error;
  glm::ivec2 size{0, 0};
  std::vector<std::vector<std::uint8_t>> pictures;  // RGBA, top row first
  double lastEnd = 0;  // seconds: the last picture's time plus its duration
  bool hasSound = false;

  // The mean colour (0..255) of picture `index` over a rectangle, from the top left.
  glm::vec4 meanColor(std::size_t index, glm::ivec2 from, glm::ivec2 to) const {
    glm::dvec4 sum{0};
    for (int y = from.y; y < to.y; ++y) {
      for (int x = from.x; x < to.x; ++x) {
        const std::uint8_t* p =
            pictures[index].data() + (static_cast<std::size_t>(y) * size.x + x) * 4;
        sum += glm::dvec4(p[0], p[1], p[2], p[3]);
      }
    }
    return glm::vec4(sum / static_cast<double>((to.x - from.x) * (to.y - from.y)));
  }

  static DecodedClip of(const std::filesystem::path& file) {
    DecodedClip clip;
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* bin = gst_parse_launch(
        "filesrc name=file ! matroskademux name=demux demux. ! queue ! vp8dec ! videoconvert ! "
        "video/x-raw,format=RGBA ! appsink name=sink sync=false",
        &error);
    if (!bin) {
      clip.error = error ? error->message : "no pipeline";
      if (error) g_error_free(error);
      return clip;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(bin), "file");
    g_object_set(source, "location", file.c_str(), nullptr);
    gst_object_unref(source);
    GstElement* demux = gst_bin_get_by_name(GST_BIN(bin), "demux");
    g_signal_connect(demux, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer data) {
                       if (g_str_has_prefix(GST_PAD_NAME(pad), "audio"))
                         static_cast<DecodedClip*>(data)->hasSound = true;
                     }),
                     &clip);
    gst_object_unref(demux);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "sink");
    gst_element_set_state(bin, GST_STATE_PLAYING);
    while (GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink))) {
      GstBuffer* buffer = gst_sample_get_buffer(sample);
      GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
      gst_structure_get_int(caps, "width", &clip.size.x);
      gst_structure_get_int(caps, "height", &clip.size.y);
      GstMapInfo map;
      gst_buffer_map(buffer, &map, GST_MAP_READ);
      clip.pictures.emplace_back(map.data, map.data + map.size);
      gst_buffer_unmap(buffer, &map);
      if (GST_BUFFER_PTS_IS_VALID(buffer)) {
        GstClockTime end = GST_BUFFER_PTS(buffer) +
                           (GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0);
        clip.lastEnd = static_cast<double>(end) / GST_SECOND;
      }
      gst_sample_unref(sample);
    }
    GstBus* bus = gst_element_get_bus(bin);
    if (GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
      GError* failure = nullptr;
      gst_message_parse_error(message, &failure, nullptr);
      clip.error = failure ? failure->message : "the clip does not decode";
      if (failure) g_error_free(failure);
      gst_message_unref(message);
      clip.pictures.clear();
    }
    gst_object_unref(bus);
    gst_object_unref(sink);
    gst_element_set_state(bin, GST_STATE_NULL);
    gst_object_unref(bin);
    return clip;
  }
};

}  // namespace zindelo::testutil
