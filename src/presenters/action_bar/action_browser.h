#pragma once
#include <string>

#include "platform/web/web_view.h"

namespace orvella {

class Scene;

// The in-app browser an action bar opens its pages in: a full-screen page web
// view (not shown yet) with the "Close" done button, keeping links inside.
WebView& CreateActionBrowserView(Scene& scene);

// The same, with its page-error, message and should-close events going to
// the presenter's OnPageError, OnMessageReceived and OnShouldClose.
template <class Presenter>
WebView& CreateActionBrowser(Scene& scene, Presenter& presenter) {
  WebView& view = CreateActionBrowserView(scene);
  view.AddPageErrorHandler([&presenter](WebView& sender, int code, const std::string& message) {
    presenter.OnPageError(sender, code, message);
  });
  view.AddMessageHandler(
      [&presenter](WebView& sender, const WebViewMessage& message) { presenter.OnMessageReceived(sender, message); });
  view.AddShouldCloseHandler([&presenter](WebView& sender) { return presenter.OnShouldClose(sender); });
  return view;
}

}  // namespace orvella
