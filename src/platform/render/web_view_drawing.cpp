#include "platform/render/web_view_drawing.h"

#include "platform/engine/scene.h"
#include "platform/net/http_journal_text.h"
#include "platform/render/text_drawing.h"
#include "platform/render/frame_looks.h"
#include "platform/web/web_view.h"

namespace orvella {

namespace {

// A rectangle in pixels from the bottom-left corner, and its batch.
ScreenBatch Sheet(float left, float bottom, float right, float top, Color color) {
  const ScreenVertex a{left, bottom, 0, 0}, b{right, bottom, 0, 0}, c{right, top, 0, 0}, d{left, top, 0, 0};
  return {{a, b, c, a, c, d}, nullptr, color};
}

void DrawPage(const WebView& view, const UiLayerFrame& frame, const Font& font, std::vector<ScreenBatch>& out) {
  const auto width = static_cast<float>(frame.width), height = static_cast<float>(frame.height);
  const ScreenRect r = view.frame();
  const bool ownFrame = !view.referenceRect() && r.width > 0 && r.height > 0;
  // The frame counts from the top; the batches from the bottom.
  const float left = ownFrame ? static_cast<float>(r.x) : 0;
  const float right = ownFrame ? static_cast<float>(r.x + r.width) : width;
  const float top = ownFrame ? height - static_cast<float>(r.y) : height;
  const float bottom = ownFrame ? height - static_cast<float>(r.y + r.height) : 0;
  out.push_back(Sheet(left, bottom, right, top, frame_looks::kPageSheet));

  const float bar = frame_looks::kPageToolbarHeight * frame.scale;
  float textTop = top;
  if (view.toolbarShown()) {
    const bool onTop = view.toolbarOnTop();
    out.push_back(Sheet(left, onTop ? top - bar : bottom, right, onTop ? top : bottom + bar, frame_looks::kPageToolbar));
    if (onTop) textTop -= bar;
  }
  const std::string address = ShownAddress(view.url());
  if (address.empty()) return;
  const float size = frame_looks::kPageAddressSize * frame.scale;
  const Vec2 centre{(left + right) * 0.5f, textTop - size};
  ScreenBatch text = TextBatch(font, address, size, frame_looks::kPageAddress, [&](Vec2 p) { return centre + p; });
  out.push_back(std::move(text));
}

}  // namespace

std::string ShownAddress(const std::string& url) { return AddressPath(JournalAddressText(url)); }

std::string AddressPath(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto path = url.find_first_of("/?#", scheme + 3);
  return path == std::string::npos ? "/" : url.substr(path);
}

void DrawWebViews(const Scene& scene, const UiLayerFrame& frame, const Font& font, std::vector<ScreenBatch>& out) {
  for (const WebView* view : scene.FindComponents<WebView>())
    if (view->visible() && !view->closed() && view->enabled()) DrawPage(*view, frame, font, out);
}

}  // namespace orvella
