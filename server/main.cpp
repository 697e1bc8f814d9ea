// orvella-content-server: serves a content folder and the statistics and
// push web services over HTTPS until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/lib/command_line.h"
#include "server/lib/content_server.h"

namespace {

constexpr const char* kProgram = "orvella-content-server";

std::optional<std::string> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvella::server;

  ServerCommand command;
  try {
    command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), FromEnvironment);
  } catch (const std::invalid_argument& error) {
    std::cerr << kProgram << ": " << error.what() << "\n" << UsageText();
    return 2;
  }
  if (command.help) {
    std::cout << UsageText();
    return 0;
  }

  // Block the stop signals before any thread starts, so that only the
  // sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::mutex outputMutex;
  command.options.log = [&outputMutex](const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::cout << line << std::endl;
  };

  ContentServer server(command.options);
  try {
    server.Start();
    for (const auto& [device, text] : command.notifications) server.AddNotification(device, text);
  } catch (const std::exception& error) {
    std::cerr << kProgram << ": " << error.what() << "\n";
    return 1;
  }
  {
    std::lock_guard lock(outputMutex);
    std::cout << "listening on " << server.baseUrl() << "\n"
              << "ca file: " << server.caFile().string() << "\n";
    // Only a key nobody was told about is printed: a given one stays secret.
    if (server.adminKeyMadeUp()) std::cout << "admin key: " << server.adminKey() << "\n";
    std::cout << std::flush;
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
