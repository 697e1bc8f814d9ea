// The readable content of a page, as the drawn frame shows it.
#include "platform/render/page_outline.h"

#include <gtest/gtest.h>

namespace orvella {

// gtest finds this through the namespace of Block, so it has to stay in orvella and outside the
// unnamed namespace. It makes a failed comparison show kinds and texts.
void PrintTo(const PageOutline::Block& block, std::ostream* out) {
  *out << static_cast<int>(block.kind) << " \"" << block.text << "\"";
}

namespace {

using Kind = PageOutline::Kind;

using Blocks = std::vector<PageOutline::Block>;

TEST(PageOutline, ReadsTitleHeadingsParagraphsAndControlsInReadingOrder) {
  const PageOutline page = ReadPageOutline(R"html(<!doctype html>
<html><head><meta charset="utf-8"><title> Welcome
  to Orvella </title><style>p { color: red }</style></head>
<body>
<h1>Welcome to Orvella</h1>
<p>Point the camera at a printed image<br>to see it come alive.</p>
<p><a href="orvella://page?idButton=goToAR">Start the camera</a></p>
<div>Loose <b>bold</b> text <button onclick="go()">Place a model</button> after</div>
<script>if (a < b && c) go();</script>
<ul><li>one</li><li>two</li></ul>
</body></html>)html");
  // Runs of white space, line breaks included, shrink to one blank, and those at the ends go.
  EXPECT_EQ(page.title, "Welcome to Orvella");
  // A line break element splits a paragraph, while bold text stays part of it. A button inside
  // loose text ends the paragraph before it and starts another after it. Links and buttons are
  // both controls, and style and script text leaves no block.
  EXPECT_EQ(page.blocks, (Blocks{{Kind::Heading, "Welcome to Orvella"},
                                 {Kind::Paragraph, "Point the camera at a printed image"},
                                 {Kind::Paragraph, "to see it come alive."},
                                 {Kind::Control, "Start the camera"},
                                 {Kind::Paragraph, "Loose bold text"},
                                 {Kind::Control, "Place a model"},
                                 {Kind::Paragraph, "after"},
                                 {Kind::Paragraph, "one"},
                                 {Kind::Paragraph, "two"}}));
}

TEST(PageOutline, KeepsWhatItReadBeforeMarkupItCannotRead) {
  // Unclosed or wrongly nested elements keep their text, a tag cut off at the end adds nothing,
  // and a link without text gives no block.
  const std::pair<const char*, PageOutline> cases[] = {
      {"", {}},
      {"plain words, no markup", {"", {{Kind::Paragraph, "plain words, no markup"}}}},
      {"<html><body><h2>Kept</h2><p>cut <i>here</p></body></html>", {"", {{Kind::Heading, "Kept"}, {Kind::Paragraph, "cut here"}}}},
      {"<html><body><p>unclosed", {"", {{Kind::Paragraph, "unclosed"}}}},
      {"<p>a</p><p", {"", {{Kind::Paragraph, "a"}}}},
      {"<p>a &amp; b</p><a href='x'></a>", {"", {{Kind::Paragraph, "a & b"}}}},
  };
  for (const auto& [html, expected] : cases) {
    const PageOutline page = ReadPageOutline(html);
    EXPECT_EQ(page.title, expected.title) << html;
    EXPECT_EQ(page.blocks, expected.blocks) << html;
  }
}

}  // namespace
}  // namespace orvella
