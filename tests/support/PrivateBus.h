#pragma once
// A message bus of a test's own: `dbus-daemon --session --print-address
// --nofork`, ended with the test. Its address goes to the code under test as
// an argument; the environment stays as it is, so nothing else finds it.
// Where dbus-daemon is missing or does not start, running() is false and
// reason() says why, for GTEST_SKIP.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace zindelo::testutil {

class PrivateBus {
 public:
  PrivateBus() {
    int out[2];
    if (::pipe(out) != 0) {
      reason_ = "no pipe for dbus-daemon";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // It complains of limits it may not raise as a plain user's bus.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                    const_cast<char*>("--print-address"), const_cast<char*>("--nofork"), nullptr};
    const bool spawned = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (!spawned) {
      ::close(out[0]);
      reason_ = "dbus-daemon is not installed here";
      return;
    }
    // The first line it prints is the address; a daemon that cannot start prints nothing.
    if (FILE* lines = ::fdopen(out[0], "r")) {
      char line[1024];
      if (std::fgets(line, sizeof line, lines)) address_ = line;
      std::fclose(lines);
    }
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) {
      address_.pop_back();
    }
    if (address_.empty()) reason_ = "dbus-daemon gave no address";
  }
  ~PrivateBus() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool running() const { return !address_.empty(); }
  const std::string& reason() const { return reason_; }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
  std::string reason_;
};

}  // namespace zindelo::testutil
