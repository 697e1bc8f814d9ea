#include "tests/tools/desktop/x_display.h"

#include <gtk/gtk.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace orvella::testing {
namespace {

// An Xvfb child that lives as long as the test program.
class OwnXvfb {
 public:
  // The display it serves ("" when it did not start).
  std::string Start() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_ = fork();
    if (pid_ == 0) {
      // It goes with the test program, and keeps none of its output open.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_RDWR);
      for (int fd : {0, 1, 2}) dup2(null, fd);
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
  }
  ~OwnXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace

bool InitGtkOnSomeDisplay() {
  static const bool ready = [] {
    // WebKit's pages must stay on this machine: no proxy from the environment.
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      unsetenv(proxy);
    if (gtk_init_check(nullptr, nullptr)) return true;
    static OwnXvfb xvfb;
    const std::string display = xvfb.Start();
    if (display.empty()) return false;
    setenv("DISPLAY", display.c_str(), 1);
    return gtk_init_check(nullptr, nullptr) != 0;
  }();
  if (!ready) ADD_FAILURE() << "no X display, and Xvfb could not start one";
  return ready;
}

void PumpGtk() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace orvella::testing
