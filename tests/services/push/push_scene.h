#pragma once
// A scene with the push component and its two buttons, on a world whose
// push configuration points at a given server, and the test's HTTP client.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/net/http_client.h"
#include "platform/ui/button.h"
#include "platform/web/web_view.h"
#include "services/push/push_configuration.h"
#include "services/push/push_notification_init_main.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

class PushScene {
 public:
  PushScene(TestHost& host, HttpClient& http) : host_(host), http_(http) {}

  World& world() { return host_.world(); }

  void Configure(const std::string& baseUrl, const std::string& appId, const std::string& key) {
    world().ClassState<PushConfiguration>() = PushConfiguration::Configure(baseUrl, appId, Secret(key));
  }

  // Loads the scene; the component starts in the first frame.
  void Load() {
    host_.LoadScene([this](Scene& scene) {
      SceneObject& holder = scene.CreateObject("PushNotifications");
      push = &holder.Add<PushNotificationInitMain>();
      push->myPushButton = &Button(scene, holder, "myPushButton", false);
      push->myPushButtonOFF = &Button(scene, holder, "myPushButtonOFF", true);
    });
  }

  // Lets the requests under way finish, then steps the frame that delivers them.
  void Settle() {
    ASSERT_TRUE(Settled(http_));
    host_.Step();
  }

  bool Shown(SceneObject* button) const { return button->activeFlag(); }
  ::orvella::Button& ButtonOf(SceneObject* object) const { return *object->ComponentOf<::orvella::Button>(); }
  PushNotificationInitMain::Shared& shared() { return world().ClassState<PushNotificationInitMain::Shared>(); }
  WebView* view() { return shared().webView; }

  PushNotificationInitMain* push = nullptr;

 private:
  static SceneObject& Button(Scene& scene, SceneObject& parent, const char* name, bool shown) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.Add<::orvella::Button>();
    object.SetActiveFlag(shown);
    return object;
  }

  TestHost& host_;
  HttpClient& http_;
};

}  // namespace orvella::testing
