#pragma once
#include <functional>

#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class LayoutRect;
class Scene;
class WebView;

// A page web view of the placement scene, as the placement manager and the
// back navigation make theirs: in the menu area, links kept inside, a page
// that cannot load only hidden (the scene has no error panel), the messages
// answered by `messages` (which must outlive the view), and when the user
// leaves the page: the page and its toolbar (at the bottom) hidden,
// `onClose`, and the view closes and goes.
WebView& CreatePlacementWebView(Scene& scene, LayoutRect* menuRect, const PageMessageTable& messages,
                                std::function<void(WebView&)> onClose);

}  // namespace orvella
