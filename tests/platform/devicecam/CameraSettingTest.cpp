/*
 * Checks two text inputs of the camera code: the setting that selects a camera, and the device
 * properties that tell its facing and rotation. Both tests are tables run through one loop, so a
 * new form or property is a new row. A rejected setting must explain itself in its error, while an
 * unreadable or absent property falls back to a default.
 */
#include "platform/devicecam/CameraSetting.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/devicecam/DeviceTraits.h"

namespace zindelo {
namespace {

TEST(CameraSettingTest, ParsesTheFourForms) {
  using Kind = CameraSetting::Kind;
  struct Case {
    const char* text;
    std::optional<Kind> kind;
    std::string value;
  };
  // Only the first colon separates the form from its value, so "device:USB Camera: HD" keeps its
  // second colon. A prefix with nothing after it is refused, and the words are case-sensitive:
  // "AUTO" is not "auto".
  const std::vector<Case> cases{
      {"auto", Kind::Auto, ""},
      {"test", Kind::Test, ""},
      {"device:USB Camera: HD", Kind::Device, "USB Camera: HD"},
      {"file:/tmp/clip.webm", Kind::File, "/tmp/clip.webm"},
      {"file:", std::nullopt, ""},
      {"device:", std::nullopt, ""},
      {"webcam", std::nullopt, ""},
      {"AUTO", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<CameraSetting> setting = CameraSetting::parse(c.text);
    // An assertion rather than an expectation, because the lines below dereference the setting and
    // the expected kind, which must both be present.
    ASSERT_EQ(setting.ok(), c.kind.has_value());
    if (!setting) {
      // The message has to quote the rejected text, as in camera 'webcam', and list the accepted
      // forms.
      EXPECT_NE(setting.error().find("camera '" + std::string(c.text) + "'"), std::string::npos)
          << setting.error();
      EXPECT_NE(setting.error().find("auto, test, device:NAME, file:PATH"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(setting.error().empty());
    EXPECT_EQ(setting->kind(), *c.kind);
    EXPECT_EQ(setting->value(), c.value);
    // Parsing and printing must round-trip to the same text.
    EXPECT_EQ(setting->toString(), c.text);
  }
}

TEST(CameraDeviceTraitsTest, ReadsFacingAndRotationFromDeviceProperties) {
  using Properties = std::map<std::string, std::string, std::less<>>;
  struct Case {
    Properties properties;
    bool facesUser;
    int rotation;
    // The rotation, plus half a turn when the camera faces away: back at 90 gives 90 + 180 = 270,
    // while front at 270 stays 270.
    int feedRotation;
  };
  const std::vector<Case> cases{
      {{}, true, 0, 0},  // a webcam that says nothing
      {{{"api.libcamera.location", "front"}}, true, 0, 0},
      {{{"api.libcamera.location", "external"}}, true, 0, 0},
      {{{"api.libcamera.location", "back"}}, false, 0, 180},
      {{{"api.libcamera.location", "front"}, {"api.libcamera.rotation", "270"}}, true, 270, 270},
      {{{"api.libcamera.location", "back"}, {"api.libcamera.rotation", "90"}}, false, 90, 270},
      {{{"api.libcamera.rotation", "sideways"}}, true, 0, 0},
  };
  for (const Case& c : cases) {
    // The traits take a lookup function instead of a device, so a plain map can stand in; nullopt
    // means the property is absent.
    auto traits =
        DeviceTraits::fromProperties([&](std::string_view key) -> std::optional<std::string> {
          auto it = c.properties.find(key);
          return it == c.properties.end() ? std::nullopt : std::optional(it->second);
        });
    EXPECT_EQ(traits.facesUser, c.facesUser);
    EXPECT_EQ(traits.rotation, c.rotation);
    EXPECT_EQ(traits.feedRotation(), c.feedRotation);
  }
}

}  // namespace
}  // namespace zindelo
