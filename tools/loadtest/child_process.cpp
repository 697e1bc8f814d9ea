/*
 * Starts a program by fork and exec with its output in a log file, and keeps its exit status once
 * it has been collected. Running polls for the end, Wait blocks for it, and Stop and the
 * destructor build on both.
 */
#include "tools/loadtest/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace orvella::loadtest {

std::optional<UserIds> IdsToRunAs(const std::optional<std::string>& runAs) {
  if (!runAs || geteuid() != 0) return std::nullopt;
  const passwd* user = getpwnam(runAs->c_str());
  if (!user) throw std::runtime_error("no user " + *runAs + " to run as");
  return UserIds{user->pw_uid, user->pw_gid};
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
                           const std::optional<std::string>& runAs) {
  if (argv.empty()) throw std::invalid_argument("no program to run");
  const auto ids = IdsToRunAs(runAs);
  // Everything the child needs is made before fork: after it only the
  // async-signal-safe calls below run.
  std::vector<std::string> texts = argv;
  // These point into the strings above, which must stay unchanged until the exec; the list ends in
  // a null, as execvp demands.
  std::vector<char*> args;
  for (auto& t : texts) args.push_back(t.data());
  args.push_back(nullptr);
  // Close-on-exec drops this descriptor in the new program, while the copies on 1 and 2 stay open.
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) throw std::runtime_error("cannot write " + logFile.string());
  if (ids && fchown(log, ids->uid, ids->gid) != 0) {
    close(log);
    throw std::runtime_error("cannot hand " + logFile.string() + " to " + *runAs);
  }

  pid_ = fork();
  if (pid_ < 0) {
    close(log);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  if (pid_ == 0) {
    dup2(log, 1);
    dup2(log, 2);
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    // Its own process group: a terminal's Ctrl-C reaches the caller only,
    // which then stops the child in order.
    setpgid(0, 0);
    // The groups go first, while the child is still root; after setuid it could no longer change
    // them.
    if (ids && (setgroups(0, nullptr) != 0 || setgid(ids->gid) != 0 || setuid(ids->uid) != 0)) _exit(126);
    execvp(args[0], args.data());
    // A program that cannot be executed shows up as status 127, not as an exception in the caller.
    _exit(127);
  }
  close(log);
}

ChildProcess::~ChildProcess() {
  if (Running()) Stop(SIGKILL);
}

bool ChildProcess::Running() {
  // A collected child must not be waited for or signalled again: its pid may by then belong to
  // another process.
  if (status_) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) == pid_) {
    // A child ended by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
  }
  return true;
}

int ChildProcess::Stop(int signal) {
  if (Running()) kill(pid_, signal);
  return Wait();
}

int ChildProcess::Wait() {
  if (!status_) {
    int raw = 0;
    while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  return *status_;
}

int RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
             const std::optional<std::string>& runAs) {
  return ChildProcess(argv, logFile, runAs).Wait();
}

}  // namespace orvella::loadtest
