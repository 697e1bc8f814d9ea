#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvella::loadtest {

// A program run as a child, its output appended to a log file. When the
// caller is root and a user is named, the child runs as that user (database
// servers refuse to run as root).
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
               const std::optional<std::string>& runAs = std::nullopt);
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Sends signal and waits for the child to end; its exit status.
  int Stop(int signal);
  // Waits for the child to end; its exit status (128 + signal when killed).
  int Wait();
  bool Running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end; its exit status. Throws std::runtime_error
// when it cannot be started.
int RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
             const std::optional<std::string>& runAs = std::nullopt);

// The user and group ids of a user to drop to, or nullopt when the caller
// is not root or no user is named. Throws when the user does not exist.
struct UserIds {
  uid_t uid;
  gid_t gid;
};
std::optional<UserIds> IdsToRunAs(const std::optional<std::string>& runAs);

}  // namespace orvella::loadtest
