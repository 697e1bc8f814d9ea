#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/web/web_view.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

// A loaded scene on a world with an HTTP client, to make web views in.
class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest() {
    world().SetService<HttpClient>(http.get());
    world().AddFrameHook(FramePhase::Events, [this] { http->DeliverCompleted(); });
    world().RegisterScene("Web", [](Scene&) {});
    world().LoadSceneNow("Web");
  }
  ~WebViewTest() override {
    // Web views cancel their loads through the client: end them first.
    world().UnloadScene();
  }

  World& world() { return host.world(); }
  SimulatedPageHost& pages() { return host.pages(); }
  Scene& scene() { return *world().scene(); }
  std::vector<std::string> Journaled(const std::string& channel) { return world().journal().Texts(channel); }

  // Steps frames until every request has come back and been delivered.
  void Settle() {
    ASSERT_TRUE(Settled(*http));
    host.Step();
  }

  TestHost host{0.1};
  std::unique_ptr<HttpClient> http = std::make_unique<HttpClient>(HttpSettings{}, world().journal(), world().device());
};

// What the handlers of a web view saw.
struct SeenEvents {
  std::vector<std::pair<int, std::string>> errors;
  std::vector<WebViewMessage> messages;
  int closeRequests = 0;

  void Watch(WebView& view, bool mayClose = true) {
    view.AddPageErrorHandler([this](WebView&, int code, const std::string& m) { errors.emplace_back(code, m); });
    view.AddMessageHandler([this](WebView&, const WebViewMessage& m) { messages.push_back(m); });
    view.AddShouldCloseHandler([this, mayClose](WebView&) {
      ++closeRequests;
      return mayClose;
    });
  }
};

}  // namespace orvella::testing
