/*
 * Starts the built server program as a child process and judges it from outside: by its output,
 * its exit code and its answers over HTTPS. Program owns the child and the pipe that carries its
 * output; text read so far piles up in output_, which the tests search. A usual run waits for the
 * start-up lines to learn address and authority file, sends requests, then calls Stop, which
 * collects the remaining output. Checks on the full log therefore come after Stop or Wait.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/server/server_test.h"

namespace orvella::server::testing {
namespace {

const std::filesystem::path kProgram = std::filesystem::path(ORVELLA_BINARY_DIR) / "orvella-content-server";

// The program run as a child with its stdout and stderr on one pipe.
class Program {
 public:
  // The child gets just the given variables and PATH, so settings in the environment of the test
  // run do not reach it.
  explicit Program(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    // Everything the child needs is built before fork: after it only exec is safe.
    std::vector<std::string> argvText = {kProgram.string()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argvText, which must not change from here until exec. The null entry
    // marks the end of the list; envp below works the same way.
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = environment;
    envText.push_back("PATH=/usr/bin:/bin");
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // Both outputs share one pipe, so messages and errors land in output_ in the order they were
      // written.
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      execve(argv[0], argv.data(), envp.data());
      // Reached when exec fails, with the code shells use for a command not found. _exit skips the
      // exit handlers and buffered output copied from the test process.
      _exit(127);
    }
    // As long as the parent holds a write end, the pipe never reports its end, and Wait would sit
    // out its full timeout after the child is gone.
    close(fds[1]);
    fd_ = fds[0];
  }

  ~Program() {
    // Covers tests that leave early through a failed ASSERT. The waitpid clears away the killed
    // child, which would otherwise stay behind as a zombie.
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(fd_);
  }

  // Reads until a whole line of output starts with prefix and returns the
  // rest of that line; "" when it does not come within limit.
  std::string ReadLineAfter(const std::string& prefix, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // Searches everything read so far, so lines can be asked for in any order. With the output
      // "ca file: /tmp/ca.pem" and a newline, the prefix "ca file: " gives "/tmp/ca.pem".
      const auto at = output_.find(prefix);
      const auto start = at + prefix.size();
      // A read may end in the middle of a line, so the newline must have arrived before the rest
      // is cut out. When at is npos, start has wrapped around and is not used.
      if (at != std::string::npos && output_.find('\n', start) != std::string::npos)
        return output_.substr(start, output_.find('\n', start) - start);
      // Worked out again in each round, so output that trickles in cannot stretch the limit.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return "";
    }
  }

  // Sends the stop signal, reads the rest of the output, returns the exit code.
  int Stop() {
    kill(pid_, SIGTERM);
    return Wait();
  }

  int Wait() {
    // Reads until the pipe closes or 20 s pass without output. Draining first matters: a child
    // blocked on a full pipe could not exit, and waitpid has no time limit.
    while (ReadSome(20000)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // Tells the destructor that the child has been collected; its process id may by then belong to
    // another process.
    exited_ = true;
    // A death by signal is given as 128 plus its number, so a child killed by SIGTERM (15) yields
    // 143. An expected 0 from Stop thus means that the program handled the signal and exited by
    // itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& output() const { return output_; }

 private:
  // Takes at most one buffer of output. False stands for a timeout, the end of the pipe and an
  // error alike, and callers stop reading in each case.
  bool ReadSome(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  std::string output_;
};

using ProgramTest = ServerTest;

constexpr char kAdminKey[] = "b7c1e0f4a9d2436e8f05a1c3d7e9b2f4";

TEST_F(ProgramTest, ExitsNonZeroWithAMessageWhenItCannotStart) {
  ASSERT_TRUE(std::filesystem::exists(kProgram)) << "build orvella-content-server first";
  Start();  // holds a port for the taken-port case
  const std::string content = content_.string();
  const std::string certs = (temp_.path() / "program-certs").string();
  // Pairs of arguments and the message expected for them. Program adds the program's path, so the
  // empty list means a start without options.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--content", (temp_.path() / "missing").string()}, "content folder missing"},
      {{"--content", content, "--cert-dir", certs, "--port", std::to_string(server_->port())},
       "cannot listen on 127.0.0.1:" + std::to_string(server_->port())},
      {{}, "--content DIR is required"},
      {{"--content", content, "--port", "80a"}, "--port needs a number"},
      {{"--content", content, "--port"}, "--port needs a value"},
      {{"--content", content, "--colour", "red"}, "unknown option --colour"},
      {{"--content", content, "--notify", "no-text"}, "--notify needs DEVICE:TEXT"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    Program program(args);
    EXPECT_NE(program.Wait(), 0);
    EXPECT_NE(program.output().find(message), std::string::npos) << program.output();
    // A start that fails must not have announced an address before.
    EXPECT_EQ(program.output().find("listening on"), std::string::npos);
  }
}

TEST_F(ProgramTest, PrintsWhereItListensServesAndNeverPrintsTheKeys) {
  ASSERT_TRUE(std::filesystem::exists(kProgram)) << "build orvella-content-server first";
  Write("media/a.xml", "<a>${BASE_URL}</a>");
  // The device ends at the first colon, so the text is "Ciao: a tutti". The four keys come through
  // the environment here, not as options.
  Program program({"--content", content_.string(), "--cert-dir", (temp_.path() / "program-certs").string(),
                   "--notify", "dev-a:Ciao: a tutti"},
                  {std::string("ORVELLA_STATS_KEY=") + kStatsKey, std::string("ORVELLA_PUSH_APP_ID=") + kPushAppId,
                   std::string("ORVELLA_PUSH_KEY=") + kPushKey, std::string("ORVELLA_ADMIN_KEY=") + kAdminKey});
  const std::string base = program.ReadLineAfter("listening on ");
  const std::string ca = program.ReadLineAfter("ca file: ");
  ASSERT_EQ(base.rfind("https://127.0.0.1:", 0), 0u) << program.output();
  ASSERT_EQ(std::filesystem::path(ca).parent_path(), temp_.path() / "program-certs") << program.output();

  httplib::SSLClient client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  client.set_ca_cert_path(ca.c_str());
  client.enable_server_certificate_verification(true);
  client.set_url_encode(false);
  const auto xml = client.Get("/media/a.xml");
  ASSERT_TRUE(xml) << httplib::to_string(xml.error());
  EXPECT_EQ(xml->body, "<a>" + base + "</a>");
  const auto status = client.Post("/push/push.php", httplib::Params{{"menu", "1"},
                                                                    {"app_id", kPushAppId},
                                                                    {"authorization", kPushKey},
                                                                    {"DeviceUniqueId", "dev-a"}});
  ASSERT_TRUE(status);
  // The notification given at start-up is there and unread.
  EXPECT_EQ(status->body, "1");
  // This request carries two of the keys in its query, which makes it the hardest case for the
  // check that the output holds no keys.
  const std::string page = std::string("/push/push.php?app_id=") + kPushAppId + "&authorization=" + kPushKey +
                           "&DeviceUniqueId=dev-a";
  const auto pageRes = client.Get(page.c_str());
  ASSERT_TRUE(pageRes);
  EXPECT_NE(pageRes->body.find("Ciao: a tutti"), std::string::npos);
  const auto stats = client.Post("/stats/login.php", {{"Authorization", std::string("Bearer") + kStatsKey}},
                                 R"({"request":"registerDevice"})", "application/json");
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->body, "OK");

  // Stop has to run before the checks below, because it reads the last log lines into output().
  EXPECT_EQ(program.Stop(), 0) << program.output();
  EXPECT_EQ(program.output().find("admin key"), std::string::npos) << "a given key is not printed";
  for (const char* secret : {kStatsKey, kPushAppId, kPushKey, kAdminKey})
    EXPECT_EQ(program.output().find(secret), std::string::npos) << program.output();
  // The request is logged by its path alone, without the query that held the keys.
  EXPECT_NE(program.output().find("GET /push/push.php 200"), std::string::npos) << program.output();
}

TEST_F(ProgramTest, PrintsTheAdminKeyItMadeUpAndAcceptsIt) {
  ASSERT_TRUE(std::filesystem::exists(kProgram)) << "build orvella-content-server first";
  Program program({"--content", content_.string(), "--cert-dir", (temp_.path() / "program-certs").string()});
  const std::string base = program.ReadLineAfter("listening on ");
  const std::string ca = program.ReadLineAfter("ca file: ");
  const std::string key = program.ReadLineAfter("admin key: ");
  // ReadLineAfter returns "" when the line does not come in time, which this length check catches
  // too.
  ASSERT_EQ(key.size(), 32u) << program.output();

  httplib::SSLClient client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  client.set_ca_cert_path(ca.c_str());
  client.enable_server_certificate_verification(true);
  const auto res = client.Post("/admin/notify", {{"Authorization", "Bearer " + key}},
                               httplib::Params{{"device", "dev-a"}, {"text", "ciao"}});
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  // An exit code of 0 shows an orderly stop with a made-up key as well.
  EXPECT_EQ(program.Stop(), 0) << program.output();
}

}  // namespace
}  // namespace orvella::server::testing
