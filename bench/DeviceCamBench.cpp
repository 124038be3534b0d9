// The cost per frame of bringing a 640 x 480 camera frame into the feed
// texture the app asks for (480 x 640 portrait on a phone, the camera's own
// shape up to 1920 x 1080 on the desktop): the turn, centre crop and scale
// on the decoding thread, the GL upload on the main thread, and the whole
// GStreamer branch (colour conversion included) that a webcam's YUY2 frames
// go through. Run pinned to two cores (taskset -c 0,1) for the phone budget.

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/devicecam/FrameConverter.h"
#include "platform/devicecam/FrameMailbox.h"
#include "platform/devicecam/GstFrameSource.h"
#include "platform/devicecam/GstRuntime.h"
#include "platform/devicecam/TestPattern.h"
#include "platform/host/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace {

using namespace zindelo;

// A busy RGBA frame, rows top-down as a device gives them.
std::vector<std::uint8_t> cameraFrame(int width, int height) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 4);
  std::uint32_t seed = 12345;
  for (auto& byte : frame) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return frame;
}

// Args: device width, height, clockwise turn, and whether the request is the desktop's own
// shape within 1920 x 1080 (else the phone's 480 x 640).
void BM_ConvertFrame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const FeedRequest request = state.range(3) != 0 ? FeedRequest::ownShapeWithin({1920, 1080}, 15)
                                                  : FeedRequest{480, 640, 15};
  FrameGeometry geometry =
      FrameGeometry::forRequest({w, h}, static_cast<int>(state.range(2)), request);
  FrameConverter converter;
  converter.configure(geometry);
  auto frame = cameraFrame(w, h);
  Image out;
  for (auto _ : state) {
    converter.convert(frame.data(), static_cast<std::size_t>(w) * 4, out);
    benchmark::DoNotOptimize(out.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(geometry.outputSize().x) + "x" +
                 std::to_string(geometry.outputSize().y) +
                 (geometry.scales() ? " scaled" : " unscaled"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertFrame)
    ->ArgNames({"w", "h", "turn", "own"})
    ->Args({640, 480, 0, 0})     // a landscape webcam: 360 x 480 crop, copied
    ->Args({640, 480, 180, 0})   // the same facing away
    ->Args({640, 480, 90, 0})    // a sideways phone sensor: exactly 480 x 640
    ->Args({1280, 720, 0, 0})    // cropped and scaled down
    ->Args({1920, 1080, 90, 0})  // a phone's full-HD mode, turned and scaled
    ->Args({1280, 720, 0, 1})    // the desktop: a 720p webcam whole, copied
    ->Args({1920, 1080, 0, 1})   // a full-HD webcam whole, copied
    ->Args({1920, 1080, 90, 1})  // a sideways full-HD sensor, turned
    ->Args({3840, 2160, 0, 1})   // a 4K mode scaled down to the bound
    ->Unit(benchmark::kMicrosecond);

// Args: facing the user, picture width and height (the phone's crop, the desktop's own shape).
void BM_TestPatternFrame(benchmark::State& state) {
  TestPatternSettings look{state.range(0) != 0,
                           0,
                           15,
                           {static_cast<int>(state.range(1)), static_cast<int>(state.range(2))}};
  Image out;
  std::uint64_t frame = 0;
  for (auto _ : state) {
    TestPattern::render(look, frame++, out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TestPatternFrame)
    ->ArgNames({"front", "w", "h"})
    ->Args({1, 480, 640})
    ->Args({0, 480, 640})
    ->Args({1, 720, 1280})
    ->Unit(benchmark::kMicrosecond);

// An offscreen GL ES 3.0 context for the upload, made as the headless host makes one.
const Result<std::unique_ptr<GlContext>>& gl() {
  static auto context =
      GlContext::create({GlSurfaceKind::Offscreen, {16, 16}, "DeviceCamBench", false});
  return context;
}

// Args: picture width, height. What the feed does on the main thread for each new camera frame.
void BM_UploadFrame(benchmark::State& state) {
  if (!gl()) {
    state.SkipWithError(("no offscreen GL ES context: " + gl().error()).c_str());
    return;
  }
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  {
    Texture texture(w, h, TextureFormat::RGBA32, "feed");
    texture.dropCpuCopy();
    Image picture = Image::blank(w, h, 4);
    for (auto _ : state) {
      texture.uploadDirect(picture.pixels.data(), w, h, 4);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UploadFrame)
    ->ArgNames({"w", "h"})
    ->Args({360, 480})
    ->Args({480, 640})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// A landscape webcam frame all the way into the texture: crop on the CPU, then the upload.
void BM_WebcamFrameIntoTexture(benchmark::State& state) {
  if (!gl()) {
    state.SkipWithError("no offscreen GL ES context");
    return;
  }
  FrameConverter converter;
  converter.configure(FrameGeometry({640, 480}, 0, {480, 640}));
  auto frame = cameraFrame(640, 480);
  Image out;
  {
    Texture texture(360, 480, TextureFormat::RGBA32, "feed");
    texture.dropCpuCopy();
    for (auto _ : state) {
      converter.convert(frame.data(), 640 * 4, out);
      texture.uploadDirect(out.pixels.data(), out.width, out.height, 4);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WebcamFrameIntoTexture)->Unit(benchmark::kMicrosecond);

// The GStreamer branch a webcam's raw frames take (decodebin, videoconvert from YUY2 to RGBA,
// appsink, crop), fed as fast as it goes. Each iteration is a run of 120 frames; the figure is
// per frame and includes videotestsrc drawing its frames.
void BM_GstBranchPerFrame(benchmark::State& state) {
  constexpr int kFrames = 120;
  GstSourceInfo info;
  info.name = "bench";
  info.launch = "videotestsrc pattern=ball num-buffers=" + std::to_string(kFrames);
  info.caps = "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1";
  info.paced = false;
  std::uint64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    FrameMailbox mailbox;
    GstFrameSource source(info, {480, 640, 240});
    auto start = std::chrono::steady_clock::now();
    if (auto started = source.start(mailbox); !started) {
      state.SkipWithError(started.error().c_str());
      return;
    }
    // The end of the run shows as a failure: a camera does not end.
    while (!mailbox.takeFailure()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    source.stop();
    frames += mailbox.published();
    seconds += elapsed;
    state.SetIterationTime(elapsed);
  }
  if (frames > 0) state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_GstBranchPerFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// What the branch's figure holds besides the feed's own work: the test source alone, and with
// the colour conversion to RGBA. Arg 1 adds the conversion.
void BM_GstBaselinePerFrame(benchmark::State& state) {
  constexpr int kFrames = 120;
  if (!GstRuntime::ensure()) {
    state.SkipWithError("GStreamer cannot start");
    return;
  }
  std::string description = "videotestsrc pattern=ball num-buffers=" + std::to_string(kFrames) +
                            " ! video/x-raw,format=YUY2,width=640,height=480,framerate=30/1" +
                            (state.range(0) ? " ! videoconvert ! video/x-raw,format=RGBA" : "") +
                            " ! fakesink sync=false";
  double seconds = 0;
  for (auto _ : state) {
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    auto start = std::chrono::steady_clock::now();
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    auto types = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    if (GstMessage* message = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, types)) {
      gst_message_unref(message);
    }
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    seconds += elapsed;
    state.SetIterationTime(elapsed);
  }
  state.counters["us_per_frame"] =
      seconds * 1e6 / (kFrames * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GstBaselinePerFrame)
    ->ArgName("convert")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
