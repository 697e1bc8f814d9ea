#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace orvella::testing {

// Runs a shell command line, appending what it prints to `output`; its exit
// code, or -1 when it could not run or did not exit.
inline int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace orvella::testing
