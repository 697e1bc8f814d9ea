// Shown web views drawn as pages over the frame: their sheet, toolbar,
// address and readable content.
#include <gtest/gtest.h>

#include "platform/net/http_client.h"
#include "platform/render/font.h"
#include "platform/render/frame_looks.h"
#include "platform/render/web_view_drawing.h"
#include "platform/web/simulated_page_host.h"
#include "platform/web/web_view.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

TEST(AddressPath, KeepsWhatFollowsTheHost) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://127.0.0.1:4431/pages/home.html", "/pages/home.html"},
      {"https://example.invalid/a.html?x=1#top", "/a.html?x=1#top"},
      {"https://example.invalid?x=1", "?x=1"},
      {"https://example.invalid", "/"},
      {"about:blank", "about:blank"},
      {"", ""},
  };
  // With no path the query or a single slash is kept, and text without a host, even empty text,
  // comes back unchanged.
  for (const auto& [url, path] : cases) EXPECT_EQ(AddressPath(url), path) << url;
}

// A push page carries its key in its query: the drawn address must not.
TEST(ShownAddress, MasksTheKeyAPageCarries) {
  // Only the value is replaced: the parameter's name, its neighbours and their order stay, so the
  // address can still be recognised.
  EXPECT_EQ(ShownAddress("https://127.0.0.1:4431/push/push.php?app_id=a&authorization=s3cret&x=1"),
            "/push/push.php?app_id=a&authorization=***&x=1");
  EXPECT_EQ(ShownAddress("https://127.0.0.1:4431/pages/home.html"), "/pages/home.html");
}

class WebViewDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font = Font::Load(Font::DefaultFile()); }
  static void TearDownTestSuite() { font.reset(); }

  WebViewDrawing() {
    // The service is registered as a raw pointer and the fixture keeps the ownership. It is set
    // before any view exists, so a load finds it.
    host.world().SetService<HttpClient>(http.get());  // a page load asks it
    host.LoadScene([](Scene&) {});
  }
  // The scene's pages cancel their loads on the client as they end: end
  // them before the client goes.
  ~WebViewDrawing() override { host.world().UnloadScene(); }
  std::vector<ScreenBatch> Draw() {
    std::vector<ScreenBatch> out;
    DrawWebViews(*host.world().scene(), UiLayerFrame::For(540, 960), *font, out);
    return out;
  }
  static float Top(const ScreenBatch& b) {
    // The start value lies below the screen, so any vertex on the screen replaces it; a batch with
    // no vertices gives -1.
    float top = -1;
    for (const ScreenVertex& v : b.vertices) top = std::max(top, v.y);
    return top;
  }
  static float Bottom(const ScreenBatch& b) {
    float bottom = 1e9f;
    for (const ScreenVertex& v : b.vertices) bottom = std::min(bottom, v.y);
    return bottom;
  }

  static inline std::shared_ptr<const Font> font;
  testing::TestHost host;
  // Declared after the host because it is built from the host's journal and device. Members go in
  // reverse order, so the client is destroyed first, which is why the destructor above unloads the
  // scene by hand.
  std::unique_ptr<HttpClient> http =
      std::make_unique<HttpClient>(HttpSettings{}, host.world().journal(), host.world().device());
};

TEST_F(WebViewDrawing, OnlyAShownViewIsAPageOverItsFrame) {
  WebView& view = WebView::Create(*host.world().scene());
  view.Load("https://127.0.0.1:4431/pages/site.html");
  // Loading an address does not show a view; it draws nothing until Show is called.
  EXPECT_TRUE(Draw().empty()) << "hidden";
  view.SetFrame({0, 160, 540, 800});  // from the top: the lower part of the screen
  view.Show();
  const auto batches = Draw();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].color, frame_looks::kPageSheet);
  // The frame counts down from the top while batches count up from the bottom: its top edge is 960
  // - 160 = 800, and its bottom edge 800 - 800 = 0.
  EXPECT_FLOAT_EQ(Top(batches[0]), 800);
  EXPECT_FLOAT_EQ(Bottom(batches[0]), 0);
  EXPECT_EQ(batches[1].texture, font->atlas());
  // Each character is two triangles, six vertices, so the 16 characters of the path give 96. The
  // host and port are not drawn.
  EXPECT_EQ(batches[1].vertices.size(), std::string("/pages/site.html").size() * 6);
  EXPECT_LT(Top(batches[1]), 800);
  view.Hide();
  EXPECT_TRUE(Draw().empty());
}

TEST_F(WebViewDrawing, AToolbarIsAStripOnItsEdgeAndAFollowingViewFillsTheScreen) {
  WebView& view = WebView::Create(*host.world().scene());
  LayoutRect& rect = host.world().scene()->CreateObject("rectMenu").Add<LayoutRect>();
  // The view gets no frame of its own here; its size comes from the rect, which covers the whole
  // 540 x 960 screen.
  view.SetReferenceRect(&rect);
  view.SetToolbar(true, false, false, false);
  view.Show();
  const auto batches = Draw();
  ASSERT_EQ(batches.size(), 2u) << "sheet and toolbar; no address loaded";
  EXPECT_FLOAT_EQ(Top(batches[0]), 960);
  EXPECT_EQ(batches[1].color, frame_looks::kPageToolbar);
  EXPECT_FLOAT_EQ(Bottom(batches[1]), 0);
  // The toolbar height is in UI units, and a 540 x 960 screen is drawn at a scale of 0.5.
  EXPECT_FLOAT_EQ(Top(batches[1]), frame_looks::kPageToolbarHeight * 0.5f);
}

// The test host's pages, showing the markup given here.
class PagesShowing final : public PageHost {
 public:
  PagesShowing(SimulatedPageHost& pages, std::string markup) : pages_(pages), markup_(std::move(markup)) {}
  // Pages are still made and loaded by the test host; only the markup reported for them is
  // replaced, whatever the address.
  std::unique_ptr<Page> CreatePage(WebView& view, PageEvents& events) override { return pages_.CreatePage(view, events); }
  std::string ShownMarkup(const WebView&) const override { return markup_; }

 private:
  SimulatedPageHost& pages_;
  std::string markup_;
};

class WebViewContentDrawing : public WebViewDrawing {
 protected:
  WebView& ShowPage(const std::string& markup, ScreenRect frame) {
    pages = std::make_unique<PagesShowing>(host.pages(), markup);
    // Put in place before the view is made and loaded, so whichever of those steps asks for a page
    // host finds this one. The fixture owns it; the world gets a raw pointer.
    host.world().SetService<PageHost>(pages.get());
    WebView& view = WebView::Create(*host.world().scene());
    view.Load("https://127.0.0.1:4431/pages/site.html");
    view.SetFrame(frame);
    view.Show();
    return view;
  }
  // All text is drawn from the one font atlas, so the texture tells text from sheets and plates.
  static bool IsText(const ScreenBatch& b) { return b.texture == font->atlas(); }

  std::unique_ptr<PagesShowing> pages;
};

TEST_F(WebViewContentDrawing, APageShowsItsContentDownTheSheetAndItsLinksAsPlates) {
  ShowPage("<html><head><title>Demo</title></head><body><h1>Hello</h1><p>Some words.</p>"
           "<p><a href='orvella://page?isGoAR=true'>Back</a></p></body></html>",
           {0, 0, 540, 960});
  const auto batches = Draw();
  // Sheet, address, title, heading, paragraph, then the link's plate under its text.
  ASSERT_EQ(batches.size(), 7u);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(IsText(batches[i])) << i;
  // Index 3 is the heading, after the sheet, address and title; its letter count shows that the
  // tags were not drawn as text.
  EXPECT_EQ(batches[3].vertices.size(), std::string("Hello").size() * 6);
  EXPECT_EQ(batches[5].color, frame_looks::kPageControl);
  EXPECT_TRUE(IsText(batches[6]));
  EXPECT_EQ(batches[6].color, frame_looks::kPageControlText);
  EXPECT_EQ(batches[6].vertices.size(), std::string("Back").size() * 6);
  // Stops before the last batch, since the link's text lies on its plate and not below it. The
  // extra pixel allows for neighbours that touch.
  for (std::size_t i = 2; i < 6; ++i) EXPECT_LT(Top(batches[i]), Bottom(batches[i - 1]) + 1) << "below the one before: " << i;
  EXPECT_GT(Bottom(batches[6]), Bottom(batches[5])) << "the link's text is on its plate";
  EXPECT_LT(Top(batches[6]), Top(batches[5]));
}

TEST_F(WebViewContentDrawing, LongTextWrapsInsideTheSheetAndWhatDoesNotFitIsLeftOut) {
  std::string words;
  // Makes 2000 characters, far too many for one line of 300 pixels and for all the lines that a
  // sheet 300 pixels high can hold.
  for (int i = 0; i < 400; ++i) words += "word ";
  ShowPage("<p>" + words + "</p>", {100, 560, 300, 300});  // 300 px high, from y 100 up
  const auto batches = Draw();
  // Without several lines of text the loop below would prove nothing about wrapping.
  ASSERT_GT(batches.size(), 3u) << "sheet, address and several lines";
  for (std::size_t i = 1; i < batches.size(); ++i) {
    for (const ScreenVertex& v : batches[i].vertices) {
      // The frame starts at x 100 and is 300 wide, so text has to stay between 100 and 400.
      EXPECT_GE(v.x, 100);
      EXPECT_LE(v.x, 400);
    }
    // The sheet's bottom edge is 960 - 560 - 300 = 100. A line that would cross it is left out,
    // not drawn past the edge.
    EXPECT_GE(Bottom(batches[i]), 100) << "line " << i << " below the sheet";
  }
}

}  // namespace
}  // namespace orvella
