#include "platform/io/WebRequest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

void waitUntilDone(const WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.isDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(request.isDone()) << request.url();
}

class WebRequestTest : public ::testing::Test {
 protected:
  std::string urlOf(const fs::path& path) const { return "file://" + path.string(); }
  testutil::TempDir temp_{"webrequest"};
};

TEST_F(WebRequestTest, ReadsAWholeFile) {
  std::string content(300 * 1024, 'x');
  content += "end";
  temp_.write("picture.png", content);

  WebRequest request(urlOf(temp_ / "picture.png"));
  waitUntilDone(request);

  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(std::string(request.bytes().begin(), request.bytes().end()), content);
}

struct FailureCase {
  const char* name;
  std::string url;
  std::string expectedFragment;
};

TEST_F(WebRequestTest, FailuresGiveAClearTextAndNoBytes) {
  fs::create_directory(temp_ / "album");
  ASSERT_EQ(::mkfifo((temp_ / "pipe").c_str(), 0600), 0);
  const FailureCase cases[] = {
      {"missing file", urlOf(temp_ / "gone.png"), "No such file or directory"},
      {"folder", urlOf(temp_ / "album"), "not a file"},
      {"pipe, which would never end", urlOf(temp_ / "pipe"), "not a file"},
      {"web scheme", "https://example.invalid/a.png", "unsupported scheme 'https'"},
      {"no scheme", (temp_ / "a.png").string(), "no scheme"},
      {"no path", "file://", "no file path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest request(c.url);
    waitUntilDone(request);
    EXPECT_NE(request.error().find("cannot load '" + c.url + "'"), std::string::npos)
        << request.error();
    EXPECT_NE(request.error().find(c.expectedFragment), std::string::npos) << request.error();
    EXPECT_TRUE(request.bytes().empty());
  }
}

// The reader is held until the test lets it go: the start returned without it, the request
// reports nothing while it runs, and it ran on another thread.
TEST_F(WebRequestTest, ReadsOffTheStartingThread) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::thread::id readerThread;
  WebRequest request("file:///held.png", [&](const fs::path& path) -> Result<FileSystem::Bytes> {
    readerThread = std::this_thread::get_id();
    released.wait();
    const std::string text = path.string();
    return FileSystem::Bytes(text.begin(), text.end());
  });

  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.error(), "");
  EXPECT_TRUE(request.bytes().empty());
  release.set_value();
  waitUntilDone(request);

  EXPECT_NE(readerThread, std::this_thread::get_id());
  EXPECT_EQ(std::string(request.bytes().begin(), request.bytes().end()), "/held.png");
}

}  // namespace
}  // namespace zindelo
