/*
 * Turns the caps a device reports into the one mode to ask it for, written as caps text, with a
 * remark when that mode serves the request poorly. Each usable structure becomes a SensorMode, its
 * size from sizeFor() and its rates from readRates(). FrameGeometry::chooseMode() ranks the modes,
 * and the index it returns picks both the mode and its media type, so the two lists must grow in
 * step.
 */
#include "platform/devicecam/DeviceModeChoice.h"

#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace zindelo {

namespace {

// The lowest and highest value a size field allows, and the step between them.
struct IntSpan {
  int low = 0, high = 0, step = 1;
  // Clamps, then rounds down to a whole number of steps counted from low. With low 160, high 1920
  // and step 16, a wanted 1000 gives 160 + 52 * 16 = 992.
  int nearest(int wanted) const {
    int clamped = std::clamp(wanted, low, high);
    return low + (clamped - low) / std::max(step, 1) * std::max(step, 1);
  }
};

std::optional<IntSpan> intSpan(const GstStructure* s, const char* field) {
  const GValue* value = gst_structure_get_value(s, field);
  if (!value) return std::nullopt;
  // A fixed value becomes a span of one, so nearest() returns it whatever is wanted.
  if (G_VALUE_HOLDS_INT(value)) {
    int fixed = g_value_get_int(value);
    return IntSpan{fixed, fixed, 1};
  }
  if (GST_VALUE_HOLDS_INT_RANGE(value)) {
    return IntSpan{gst_value_get_int_range_min(value), gst_value_get_int_range_max(value),
                   gst_value_get_int_range_step(value)};
  }
  return std::nullopt;
}

double fractionValue(const GValue* value) {
  int den = gst_value_get_fraction_denominator(value);
  // A denominator of zero or less reads as rate 0 instead of dividing by it.
  return den > 0 ? static_cast<double>(gst_value_get_fraction_numerator(value)) / den : 0.0;
}

// Adds to what the mode already holds, so a list can be read by recursion: the highest rate wins,
// and one match is enough for offersFps. For 30 asked, the list 15/1, 30/1 gives maxFps 30 and a
// match, while 30000/1001 is about 0.03 off and is no match.
void readRates(const GValue* value, int fps, SensorMode& mode) {
  if (GST_VALUE_HOLDS_FRACTION(value)) {
    double rate = fractionValue(value);
    mode.maxFps = std::max(mode.maxFps, rate);
    mode.offersFps = mode.offersFps || std::abs(rate - fps) < 1e-3;
  } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
    double low = fractionValue(gst_value_get_fraction_range_min(value));
    double high = fractionValue(gst_value_get_fraction_range_max(value));
    mode.maxFps = std::max(mode.maxFps, high);
    mode.offersFps = mode.offersFps || (low <= fps + 1e-3 && fps <= high + 1e-3);
  } else if (GST_VALUE_HOLDS_LIST(value)) {
    for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
      readRates(gst_value_list_get_value(value, i), fps, mode);
    }
  }
}

// The size a structure's width and height fields give for the request, in the device's frame.
std::optional<glm::ivec2> sizeFor(const GstStructure* s, const FeedRequest& request, int rotation) {
  auto w = intSpan(s, "width"), h = intSpan(s, "height");
  if (!w || !h) return std::nullopt;
  glm::ivec2 want;
  if (request.ownShape) {
    // The bound lies along the sizes offered: the largest frame of a range has the device's shape.
    int longSide = std::max(request.width, request.height);
    int shortSide = std::min(request.width, request.height);
    // A device whose widest frame is 1080 and tallest 1920 counts as tall, so a bound of 1280 x
    // 720 is wanted as 720 x 1280.
    want = w->high >= h->high ? glm::ivec2(longSide, shortSide) : glm::ivec2(shortSide, longSide);
  } else {
    // The request is upright but the caps describe unturned frames, so a quarter turn swaps the
    // sides: 480 x 640 at 90 degrees asks for 640 x 480.
    bool sideways = rotation == 90 || rotation == 270;
    want = sideways ? glm::ivec2(request.height, request.width)
                    : glm::ivec2(request.width, request.height);
  }
  return glm::ivec2(w->nearest(want.x), h->nearest(want.y));
}

std::string sizeText(glm::ivec2 size) {
  return std::to_string(size.x) + " x " + std::to_string(size.y);
}

std::string rateText(double fps) {
  char text[32];
  // At most one decimal, and none for whole rates: 7.5 stays "7.5", 30 is "30".
  std::snprintf(text, sizeof text, "%g", std::round(fps * 10) / 10);
  return text;
}

std::string concernFor(const SensorMode& mode, const FeedRequest& request, int rotation) {
  std::vector<std::string> concerns;
  glm::ivec2 asked{request.width, request.height};
  // At most one remark about size is made, tiny coming first; the remark about rate can join
  // either.
  if (FrameGeometry::isTiny(mode.size)) {
    concerns.push_back("its best mode is only " + sizeText(mode.size));
  } else if (request.ownShape && !FrameGeometry::fitsWithin(mode.size, asked)) {
    glm::ivec2 shown = FrameGeometry::forRequest(mode.size, rotation, request).outputSize();
    concerns.push_back("its best mode is " + sizeText(mode.size) + ", larger than " +
                       sizeText(asked) + "; its pictures are scaled down to " + sizeText(shown));
  }
  if (mode.maxFps + 1e-6 < request.fps) {
    concerns.push_back("its best mode runs at " + rateText(mode.maxFps) +
                       " frames a second, fewer than the " + std::to_string(request.fps) +
                       " asked for");
  }
  std::string text;
  for (const std::string& concern : concerns) text += (text.empty() ? "" : "; ") + concern;
  return text;
}

}  // namespace

DeviceModeChoice chooseDeviceMode(const GstCaps* caps, const FeedRequest& request, int rotation) {
  // The one answer both for null caps and for caps in which no structure yields a usable mode.
  const DeviceModeChoice unnamed{{}, "its caps name no mode to ask for; it sends what it likes"};
  if (!caps) return unnamed;
  std::vector<SensorMode> modes;
  std::vector<std::string> media;
  for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
    const GstStructure* s = gst_caps_get_structure(caps, i);
    std::string name = gst_structure_get_name(s);
    if (name != "video/x-raw" && name != "image/jpeg") continue;
    auto size = sizeFor(s, request, rotation);
    if (!size) continue;
    SensorMode mode{*size, 0, false, name == "image/jpeg"};
    if (const GValue* rates = gst_structure_get_value(s, "framerate")) {
      readRates(rates, request.fps, mode);
    } else {
      // Without a framerate field the mode is taken to reach the asked rate, so it is not ranked
      // as slow; offersFps stays false, so the caps text names no rate.
      mode.maxFps = request.fps;
    }
    modes.push_back(mode);
    media.push_back(std::move(name));
  }
  auto chosen = FrameGeometry::chooseMode(modes, request, rotation);
  if (!chosen) return unnamed;
  const SensorMode& mode = modes[*chosen];
  std::string text = media[*chosen] + ",width=" + std::to_string(mode.size.x) +
                     ",height=" + std::to_string(mode.size.y);
  // The rate is named only when the device offers it, as a filter asking for another would not
  // match the device. A full text reads "video/x-raw,width=640,height=480,framerate=30/1".
  if (mode.offersFps) text += ",framerate=" + std::to_string(request.fps) + "/1";
  return {text, concernFor(mode, request, rotation)};
}

}  // namespace zindelo
