/*
 * Draws each shown web view as flat batches appended back to front: the sheet, the toolbar strip,
 * then the address and the page's readable content. DrawPage works out the edges in pixels from
 * the bottom-left corner and hands the free part to a Column. The address and the content share
 * that one Column, whose cursor moves down with each piece, so the order of the calls is the order
 * on the page.
 */
#include "platform/render/web_view_drawing.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/net/http_journal_text.h"
#include "platform/render/font.h"
#include "platform/render/frame_looks.h"
#include "platform/render/page_outline.h"
#include "platform/render/text_drawing.h"
#include "platform/web/page_host.h"
#include "platform/web/web_view.h"

namespace orvella {

namespace {

// A rectangle in pixels from the bottom-left corner, and its batch.
ScreenBatch Sheet(float left, float bottom, float right, float top, Color color) {
  // The texture coordinates stay zero because a sheet has no texture; the two triangles share the
  // diagonal from a to c.
  const ScreenVertex a{left, bottom, 0, 0}, b{right, bottom, 0, 0}, c{right, top, 0, 0}, d{left, top, 0, 0};
  return {{a, b, c, a, c, d}, nullptr, color};
}

// Writes a page's content down a column of the sheet, from the top; from
// the first line that does not fit above the sheet's bottom on, nothing is
// drawn.
class Column {
 public:
  Column(const Font& font, float left, float right, float top, float bottom, float scale, std::vector<ScreenBatch>& out)
      : font_(font), left_(left), right_(right), cursor_(top), bottom_(bottom), scale_(scale), out_(out) {}

  // Each line takes its own size in height and is centred in that strip. When a line does not fit,
  // the lines already drawn stay and the rest of the text is dropped.
  void Text(const std::string& text, float units, Color color) {
    const float size = units * scale_;
    for (const std::string& line : WrapLines(font_, text, size, right_ - left_ - 2 * Margin())) {
      if (!Fits(size)) return;
      Line(line, size, cursor_ - size * 0.5f, color);
      cursor_ -= size;
    }
    // The gap follows the whole text, not each line; a text that wraps to no lines still moves the
    // cursor by it.
    cursor_ -= frame_looks::kPageGap * scale_;
  }
  // The plate goes out before its text so that the text lies over it. The text is one line, not
  // wrapped, and plate and text are dropped together when the plate does not fit.
  void Control(const std::string& text) {
    const float height = frame_looks::kPageControlHeight * scale_;
    if (!Fits(height)) return;
    out_.push_back(Sheet(left_ + Margin(), cursor_ - height, right_ - Margin(), cursor_, frame_looks::kPageControl));
    const float size = frame_looks::kPageTextSize * scale_;
    Line(text, size, cursor_ - height * 0.5f, frame_looks::kPageControlText);
    cursor_ -= height + frame_looks::kPageGap * scale_;
  }

 private:
  float Margin() const { return frame_looks::kPageMargin * scale_; }
  // Asking also records the answer: after one refusal every later call refuses too. Otherwise a
  // small line could still slip in below a dropped heading and the page would read with a hole.
  // With the cursor at 100 and the bottom at 90, a height of 10 fits and 12 does not.
  bool Fits(float height) {
    full_ = full_ || cursor_ - height < bottom_;
    return !full_;
  }
  void Line(const std::string& line, float size, float middle, Color color) {
    const Vec2 centre{(left_ + right_) * 0.5f, middle};
    ScreenBatch text = TextBatch(font_, line, size, color, [&](Vec2 p) { return centre + p; });
    if (!text.vertices.empty()) out_.push_back(std::move(text));
  }

  // The font and the batch list are borrowed, so a Column must not outlive the call that made it.
  const Font& font_;
  float left_, right_, cursor_, bottom_, scale_;
  bool full_ = false;
  std::vector<ScreenBatch>& out_;
};

// Blocks left over once the column is full are still walked, but they add no batches.
void DrawContent(const PageOutline& page, Column& column) {
  if (!page.title.empty()) column.Text(page.title, frame_looks::kPageTitleSize, frame_looks::kPageAddress);
  for (const PageOutline::Block& block : page.blocks) {
    switch (block.kind) {
      case PageOutline::Kind::Heading: column.Text(block.text, frame_looks::kPageHeadingSize, frame_looks::kPageText); break;
      case PageOutline::Kind::Paragraph: column.Text(block.text, frame_looks::kPageTextSize, frame_looks::kPageText); break;
      case PageOutline::Kind::Control: column.Control(block.text); break;
    }
  }
}

void DrawPage(const WebView& view, const UiLayerFrame& frame, const Font& font, std::vector<ScreenBatch>& out) {
  const auto width = static_cast<float>(frame.width), height = static_cast<float>(frame.height);
  const ScreenRect r = view.frame();
  const bool ownFrame = !view.referenceRect() && r.width > 0 && r.height > 0;
  // The frame counts from the top; the batches from the bottom.
  const float left = ownFrame ? static_cast<float>(r.x) : 0;
  const float right = ownFrame ? static_cast<float>(r.x + r.width) : width;
  // On a screen 1920 high, a frame with y 100 and height 500 has its top at 1820 and its bottom at
  // 1320.
  const float top = ownFrame ? height - static_cast<float>(r.y) : height;
  const float bottom = ownFrame ? height - static_cast<float>(r.y + r.height) : 0;
  out.push_back(Sheet(left, bottom, right, top, frame_looks::kPageSheet));

  // The strip takes its height from the edge it lies on, and only that edge of the text area
  // moves.
  const float bar = frame_looks::kPageToolbarHeight * frame.scale;
  float textTop = top, textBottom = bottom;
  if (view.toolbarShown()) {
    const bool onTop = view.toolbarOnTop();
    out.push_back(Sheet(left, onTop ? top - bar : bottom, right, onTop ? top : bottom + bar, frame_looks::kPageToolbar));
    (onTop ? textTop : textBottom) += onTop ? -bar : bar;
  }
  // The first line starts half an address line below the free area's top.
  Column column(font, left, right, textTop - frame_looks::kPageAddressSize * frame.scale * 0.5f, textBottom, frame.scale, out);
  if (const std::string address = ShownAddress(view.url()); !address.empty())
    column.Text(address, frame_looks::kPageAddressSize, frame_looks::kPageAddress);
  DrawContent(ReadPageOutline(view.world().Require<PageHost>().ShownMarkup(view)), column);
}

}  // namespace

// Masking runs on the whole address, before the scheme and host are cut off.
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
