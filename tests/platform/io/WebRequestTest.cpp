/*
 * Checks WebRequest, which starts loading a URL on construction and reads it on another thread. A
 * test builds a request, waits until isDone, then looks at error and bytes, of which only one is
 * filled for the non-empty files and failures used here. Sources are local files, plain absolute
 * paths and archive entries named by jar URLs. The last two tests replace the reader with one held
 * by a promise, which makes the moments before and after completion observable without relying on
 * timing.
 */
#include "platform/io/WebRequest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "support/TempDir.h"
#include "support/ZipPacker.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Polls at intervals of one millisecond and gives up after ten seconds, so a request that never
// ends fails the test instead of hanging here. The steady clock keeps that limit independent of
// changes to the system time. A failed ASSERT returns from this function only; the caller goes on
// with its checks.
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

std::string textOf(const FileSystem::Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A local file by URL or by plain path, and entries of an expansion file, stored or deflated.
TEST_F(WebRequestTest, ReadsWholeFilesAndArchiveEntries) {
  std::string content(300 * 1024, 'x');
  // The marker makes the last bytes differ from the rest, so a read that loses the tail of the
  // 307203 bytes is visible in the content as well as in the length.
  content += "end";
  temp_.write("picture.png", content);
  const fs::path obb = temp_ / "main.obb";
  // The flag selects deflate for the large entry and plain storage for the small one, so both ways
  // of reading are covered.
  testutil::packZip(obb, {{"assets/ZindeloAR/Ludrin.dat", testutil::bytesOf(content), true},
                          {"assets/ZindeloAR/Ludrin.xml", testutil::bytesOf("<xml/>"), false}});
  const std::string jar = "jar:file://" + obb.string() + "!/assets/ZindeloAR/";
  const struct {
    std::string url;
    std::string content;
  } cases[] = {
      {urlOf(temp_ / "picture.png"), content},
      {(temp_ / "picture.png").string(), content},
      {jar + "Ludrin.dat", content},
      {jar + "Ludrin.xml", "<xml/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request(c.url);
    waitUntilDone(request);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(textOf(request.bytes()), c.content);
  }
}

// One URL that must fail. The name only labels the trace, while expectedFragment has to occur
// somewhere in the error text, which leaves the remaining wording free.
struct FailureCase {
  const char* name;
  std::string url;
  std::string expectedFragment;
};

TEST_F(WebRequestTest, FailuresGiveAClearTextAndNoBytes) {
  fs::create_directory(temp_ / "album");
  ASSERT_EQ(::mkfifo((temp_ / "pipe").c_str(), 0600), 0);
  const fs::path obb = temp_ / "main.obb";
  // The archive really holds an entry outside its root. The climbing case below must therefore be
  // refused for its name, with "not a plain path", and not merely reported as missing.
  testutil::packZip(obb, {{"assets/ZindeloAR/Ludrin.dat", FileSystem::Bytes(4000, 7), true},
                          {"../escape.txt", testutil::bytesOf("out"), false}});
  const std::string jar = "jar:file://" + obb.string() + "!/assets/ZindeloAR/";
  const fs::path cut = temp_ / "cut.obb";
  auto whole = FileSystem::readAllBytes(obb);
  ASSERT_TRUE(whole);
  // A zip archive keeps its directory of entries at the end, so the first half has entry data but
  // nothing to find it by.
  ASSERT_TRUE(FileSystem::writeAllBytes(
      cut, FileSystem::Bytes(whole->begin(), whole->begin() + whole->size() / 2)));
  temp_.write("text.obb", "not a zip at all");
  // The cases fail at different stages: on the scheme, on the shape of the URL, on the file, on
  // the archive and on the entry. The fragments tell these stages apart, so a case that fails for
  // the wrong reason is noticed.
  const FailureCase cases[] = {
      {"missing file", urlOf(temp_ / "gone.png"), "No such file or directory"},
      {"folder", urlOf(temp_ / "album"), "not a file"},
      {"pipe, which would never end", urlOf(temp_ / "pipe"), "not a file"},
      {"web scheme", "https://example.invalid/a.png", "unsupported scheme 'https'"},
      {"relative path, no scheme", "album/a.png", "no scheme"},
      {"no path", "file://", "no file path"},
      {"no archive", "jar:file://" + (temp_ / "gone.obb").string() + "!/assets/a.dat",
       "there is no archive file here"},
      {"archive without an entry", "jar:file://" + obb.string(), "no \"!/\" between"},
      {"no archive path", "jar:file://!/assets/a.dat", "no archive path"},
      {"missing entry", jar + "Ludrin.xml", "no such entry in the archive"},
      {"entry climbing out", jar + "../../escape.txt", "not a plain path inside the archive"},
      {"absolute entry", "jar:file://" + obb.string() + "!//etc/passwd",
       "not a plain path inside the archive"},
      {"truncated archive", "jar:file://" + cut.string() + "!/assets/ZindeloAR/Ludrin.dat",
       "not a readable zip archive"},
      {"not a zip", "jar:file://" + (temp_ / "text.obb").string() + "!/assets/a.dat",
       "not a readable zip archive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest request(c.url);
    waitUntilDone(request);
    // The URL must appear as it was given, since the text may be the only hint of which request
    // failed.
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
  // The reader captures locals by reference. They are declared before the request and so outlive
  // it, an order to keep when moving these lines.
  WebRequest request("file:///held.png", nullptr,
                     [&](const fs::path& path) -> Result<FileSystem::Bytes> {
                       readerThread = std::this_thread::get_id();
                       // Holds the read open. Without this gate it could finish before the three
                       // checks below, and they would fail at random.
                       released.wait();
                       const std::string text = path.string();
                       return FileSystem::Bytes(text.begin(), text.end());
                     });

  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.error(), "");
  EXPECT_TRUE(request.bytes().empty());
  release.set_value();
  waitUntilDone(request);

  // Read only after the wait, because the reader assigns readerThread on its own thread. Comparing
  // ids shows that the constructor did not run the reader itself.
  EXPECT_NE(readerThread, std::this_thread::get_id());
  EXPECT_EQ(std::string(request.bytes().begin(), request.bytes().end()), "/held.png");
}

// The read counts as background work until its outcome is there: once the work is idle, the
// request is done, as a host on the simulated clock relies on before each frame.
TEST_F(WebRequestTest, CountsAsBackgroundWorkUntilDone) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Declared before the request, which is given a pointer to it, so it is destroyed after the
  // request.
  BackgroundWork work;
  WebRequest request("file:///held.png", &work, [&](const fs::path&) -> Result<FileSystem::Bytes> {
    released.wait();
    return FileSystem::Bytes{1, 2, 3};
  });
  EXPECT_FALSE(work.idle());
  release.set_value();
  work.waitIdle();
  // Checked without polling. If the work were reported idle before the outcome was stored, this
  // could still be false.
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.bytes().size(), 3u);
}

}  // namespace
}  // namespace zindelo
