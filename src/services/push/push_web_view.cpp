/*
 * Creates and reuses the push web view and keeps the caller's holder pointer in step with its
 * life. CreatePushWebView attaches a component that clears the holder when the view's object is
 * destroyed, and EnsurePushWebView relies on that when it tests the pointer.
 */
#include "services/push/push_web_view.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "shell/web_bridge/page_message_table.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {
namespace {

// Rides on the web view's object and forgets the view when the object goes,
// so no class-wide pointer outlives it.
class PushWebViewHolderReset final : public Component {
 public:
  // The holder is kept by reference, so the pointer variable itself must outlive the view's
  // object.
  PushWebViewHolderReset(const WebView& view, WebView*& holder) : view_(&view), holder_(holder) {}
  void OnDestroyed() override {
    // If a second view has taken over the holder, the end of the first must not clear it, hence
    // the comparison.
    if (holder_ == view_) holder_ = nullptr;
  }

 private:
  const WebView* view_;
  WebView*& holder_;
};

void OnIsGoAR(WebView& view) {
  HidePage(view);
  view.ClearCache();
  HideToolbar(view);
}

}  // namespace

WebView& CreatePushWebView(Scene& scene, WebView*& holder, bool answerMessages) {
  WebView& view = CreatePageWebView(
      scene, PageWebViewSetup{.spinnerText = kPushSpinnerText, .doneButtonText = kPushDoneButtonText,
                              .openLinksInWebView = true});
  view.sceneObject().Add<PushWebViewHolderReset>(view, holder);
  if (answerMessages)
    view.AddMessageHandler([&log = scene.world().log()](WebView& sender, const WebViewMessage& message) {
      PageMessageTable().OnFlag("isGoAR", OnIsGoAR).Dispatch(sender, message, log);
    });
  view.AddShouldCloseHandler([](WebView& sender) {
    HidePage(sender);
    HideToolbar(sender, false);
    return true;
  });
  holder = &view;
  return view;
}

WebView* EnsurePushWebView(World& world, WebView*& holder) {
  // A view that has closed counts as missing even while the holder still points at it, so a new
  // one replaces it.
  if (holder && !holder->closed()) return holder;
  if (!world.scene()) return nullptr;
  return &CreatePushWebView(*world.scene(), holder, false);
}

void OpenPushPage(WebView& view, const std::string& address) {
  view.SetToolbar(true, false, true, false);
  view.Load(address);
  ShowPage(view);
}

}  // namespace orvella
