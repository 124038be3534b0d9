/*
 * Checks how a camera's GStreamer caps and a feed request become one mode to ask the device for,
 * with a sentence of concern when that mode serves poorly. A single table drives it: GStreamer
 * parses the row's caps text, chooseDeviceMode gets the result with the row's request, and the two
 * strings it gives back are compared with the expected ones. Requests come in two kinds, a bound
 * that keeps the device's own shape and a fixed size that is cropped, so the same caps can give
 * different answers. GStreamer has to be initialised before caps are parsed.
 */
#include "platform/devicecam/DeviceModeChoice.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devicecam/GstRuntime.h"

namespace zindelo {
namespace {

// Caps as GStreamer writes them (gst-device-monitor-1.0) for a typical USB webcam: raw modes,
// full HD raw only at 5 frames a second, MJPEG up to full HD.
constexpr const char* kWebcam =
    "video/x-raw, format=(string)YUY2, width=(int)640, height=(int)480, "
    "framerate=(fraction){ 30/1, 15/1 }; "
    "video/x-raw, format=(string)YUY2, width=(int)1920, height=(int)1080, "
    "framerate=(fraction)5/1; "
    "image/jpeg, width=(int)1920, height=(int)1080, framerate=(fraction){ 30/1, 15/1 }; "
    "image/jpeg, width=(int)1280, height=(int)720, framerate=(fraction)30/1";

TEST(DeviceModeChoiceTest, ChoosesFromTheDevicesCapsAndNamesWhatServesPoorly) {
  // The bound is written as landscape but is turned for portrait devices: 1080 x 1920 is within
  // it, and a range up to 1200 x 2000 is cut to 1080 x 1920.
  const FeedRequest desktop = FeedRequest::ownShapeWithin({1920, 1080}, 15);
  // This one is cropped to 3 : 4, so a mode counts by its crop: 640 x 480 leaves 360 x 480, too
  // small, while 1280 x 720 leaves 540 x 720 and covers it without going to full HD.
  const FeedRequest phone{480, 640, 15};
  struct Case {
    const char* name;
    const char* caps;  // null: the device gives none
    FeedRequest request;
    // The chosen text names a frame rate where the caps offer the asked one exactly, in a list or
    // inside a range; a mode with 30/1 alone is named by its size. It is empty when no mode can be
    // used, and then the concern says so.
    std::string chosen, concern;
  };
  // The 1440 x 1080 in the concerns comes from the tighter side: 1920 / 8000 is 0.24 and 1080 /
  // 6000 is 0.18, so both sides shrink by 0.18.
  const std::vector<Case> cases{
      {"the desktop: the largest within full HD that offers 15", kWebcam, desktop,
       "image/jpeg,width=1920,height=1080,framerate=15/1", ""},
      {"a phone: the least crop that covers 480 x 640", kWebcam, phone,
       "image/jpeg,width=1280,height=720", ""},
      {"a portrait device up to 1080 x 1920",
       "video/x-raw, width=(int)720, height=(int)1280, framerate=(fraction)30/1; "
       "video/x-raw, width=(int)1080, height=(int)1920, framerate=(fraction)30/1",
       desktop, "video/x-raw,width=1080,height=1920", ""},
      {"4K is past the bound",
       "image/jpeg, width=(int)3840, height=(int)2160, framerate=(fraction)30/1; "
       "image/jpeg, width=(int)1920, height=(int)1080, framerate=(fraction)30/1",
       desktop, "image/jpeg,width=1920,height=1080", ""},
      {"full HD too slow: a smaller mode at the rate",
       "video/x-raw, width=(int)1920, height=(int)1080, framerate=(fraction)5/1; "
       "video/x-raw, width=(int)1280, height=(int)720, framerate=(fraction)[ 5/1, 30/1 ]",
       desktop, "video/x-raw,width=1280,height=720,framerate=15/1", ""},
      {"a range: the bound along its shape",
       "video/x-raw, format=(string)NV12, width=(int)[ 1, 3280 ], height=(int)[ 1, 2464 ], "
       "framerate=(fraction)[ 0/1, 2147483647/1 ]",
       desktop, "video/x-raw,width=1920,height=1080,framerate=15/1", ""},
      {"a portrait range",
       "video/x-raw, width=(int)[ 1, 1200 ], height=(int)[ 1, 2000 ], framerate=(fraction)30/1",
       desktop, "video/x-raw,width=1080,height=1920", ""},
      {"only 1 x 1", "video/x-raw, width=(int)1, height=(int)1, framerate=(fraction)30/1", desktop,
       "video/x-raw,width=1,height=1", "its best mode is only 1 x 1"},
      {"only 8000 x 6000",
       "image/jpeg, width=(int)8000, height=(int)6000, framerate=(fraction)15/1", desktop,
       "image/jpeg,width=8000,height=6000,framerate=15/1",
       "its best mode is 8000 x 6000, larger than 1920 x 1080; its pictures are scaled down to "
       "1440 x 1080"},
      {"8000 x 6000 before 1 x 1",
       "video/x-raw, width=(int)1, height=(int)1, framerate=(fraction)30/1; "
       "image/jpeg, width=(int)8000, height=(int)6000, framerate=(fraction)15/1",
       desktop, "image/jpeg,width=8000,height=6000,framerate=15/1",
       "its best mode is 8000 x 6000, larger than 1920 x 1080; its pictures are scaled down to "
       "1440 x 1080"},
      {"a phone takes 8000 x 6000 as it is cropped and scaled anyway",
       "image/jpeg, width=(int)8000, height=(int)6000, framerate=(fraction)15/1", phone,
       "image/jpeg,width=8000,height=6000,framerate=15/1", ""},
      {"too slow", "video/x-raw, width=(int)640, height=(int)480, framerate=(fraction)15/2",
       desktop, "video/x-raw,width=640,height=480",
       "its best mode runs at 7.5 frames a second, fewer than the 15 asked for"},
      {"no rate said: taken as the one asked", "video/x-raw, width=(int)640, height=(int)480",
       desktop, "video/x-raw,width=640,height=480", ""},
      {"nothing but other media", "audio/x-raw, rate=(int)48000; video/x-bayer, width=(int)640",
       desktop, "", "its caps name no mode to ask for; it sends what it likes"},
      {"sizes of no use",
       "video/x-raw, width=(int)0, height=(int)480; video/x-raw, width=(int)-4, height=(int)-4; "
       "video/x-raw, width=(string)wide, height=(int)480",
       desktop, "", "its caps name no mode to ask for; it sends what it likes"},
      {"empty caps", "EMPTY", desktop, "",
       "its caps name no mode to ask for; it sends what it likes"},
      {"no caps at all", nullptr, desktop, "",
       "its caps name no mode to ask for; it sends what it likes"},
  };
  if (!GstRuntime::ensure()) GTEST_SKIP() << "no GStreamer";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GstCaps* caps = c.caps ? gst_caps_from_string(c.caps) : nullptr;
    // A typing error in a row would also give null and then pass for a device without caps, so it
    // ends the test here. "EMPTY" does parse, to caps that hold no structure, which is a different
    // input from null.
    ASSERT_EQ(caps != nullptr, c.caps != nullptr) << "the test's caps do not parse";
    DeviceModeChoice choice = chooseDeviceMode(caps, c.request, 0);
    // The caps from the parser belong to this loop and are released before the checks, so the
    // choice must hold its own text and not point into them.
    if (caps) gst_caps_unref(caps);
    EXPECT_EQ(choice.caps, c.chosen);
    EXPECT_EQ(choice.concern, c.concern);
  }
}

}  // namespace
}  // namespace zindelo
