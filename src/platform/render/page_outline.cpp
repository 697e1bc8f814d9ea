/*
 * Turns HTML into a flat list of headings, paragraphs and controls. AsXml first rewrites the page
 * into something pugixml can parse, then Reader walks the tree in document order. Inline text
 * gathers in one running buffer, and each block boundary, heading or control flushes it as a
 * paragraph. The title is fetched separately, because the walk skips head and title elements.
 */
#include "platform/render/page_outline.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <pugixml.hpp>

namespace orvella {

namespace {

using Kind = PageOutline::Kind;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool Named(const pugi::xml_node& node, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), Lower(node.name())) != names.end();
}

bool IsText(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }
bool IsHeading(const pugi::xml_node& node) { return Named(node, {"h1", "h2", "h3", "h4", "h5", "h6"}); }
bool IsControl(const pugi::xml_node& node) { return Named(node, {"a", "button"}); }
bool IsHidden(const pugi::xml_node& node) { return Named(node, {"script", "style", "head", "title", "template"}); }

// Looks at the end of out, so blanks also collapse across calls, where text continues in another
// node. Leading blanks vanish because out is still empty; at most one trailing blank is left for
// Trimmed.
void AppendCollapsed(std::string& out, std::string_view text) {
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// HTML is not XML: declarations, scripts and styles go, and elements that
// never close are closed where they open, so the XML reader takes the
// pages the content server serves.
std::string AsXml(std::string_view html) {
  static constexpr std::array<std::string_view, 8> kVoid = {"meta", "link", "br", "hr", "img", "input", "source", "wbr"};
  // Lowercasing byte by byte keeps the length, so a position in one string holds in the other.
  const std::string lower = Lower(html);
  std::string xml;
  xml.reserve(html.size());
  for (std::size_t at = 0; at < html.size();) {
    if (const bool script = lower.compare(at, 7, "<script") == 0; script || lower.compare(at, 6, "<style") == 0) {
      const auto end = lower.find(script ? "</script>" : "</style>", at);
      // Skips past the closing tag, 9 or 8 characters long. Without one, the rest of the page is
      // dropped.
      at = end == std::string::npos ? html.size() : end + (script ? 9 : 8);
      continue;
    }
    // Drops declarations such as a doctype but lets comments through to the parser.
    if (html.compare(at, 2, "<!") == 0 && html.compare(at, 4, "<!--") != 0) {
      const auto end = html.find('>', at);
      at = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    if (html[at] == '<') {
      const auto end = html.find('>', at);
      // A tag that never ends drops itself and all after it.
      if (end == std::string_view::npos) break;
      std::string tag(html.substr(at, end - at));
      std::size_t nameEnd = 1;
      while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
      // A closing tag gives an empty name, since the slash stops the scan, and so never counts as
      // void.
      const std::string name = Lower(tag.substr(1, nameEnd - 1));
      const bool isVoid = std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end();
      xml += tag;
      // Turns <br> into <br/>; a tag already ending in a slash is left as it is.
      if (isVoid && tag.back() != '/') xml += '/';
      xml += '>';
      at = end + 1;
      continue;
    }
    xml += html[at++];
  }
  return xml;
}

// Blocks come out in reading order because running text is closed before any other block is added.
// "See <a>this</a> now" in a paragraph gives Paragraph "See", Control "this", Paragraph "now".
class Reader {
 public:
  explicit Reader(PageOutline& outline) : outline_(outline) {}

  void Read(const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children()) {
      if (IsText(child)) {
        AppendCollapsed(running_, child.value());
      } else if (child.type() != pugi::node_element || IsHidden(child)) {
        continue;
      } else if (IsHeading(child) || IsControl(child)) {
        Close();
        // The whole subtree becomes this block's text and is not walked again, so a link inside a
        // heading makes no control of its own.
        outline_.blocks.push_back({IsHeading(child) ? Kind::Heading : Kind::Control, TextOf(child)});
        if (outline_.blocks.back().text.empty()) outline_.blocks.pop_back();
      } else if (Named(child, {"p", "div", "li", "section", "article", "header", "footer", "main", "ul", "ol", "br"})) {
        // Closing before and after keeps this element's text apart from its neighbours'. A br has
        // no children, so it just ends the paragraph.
        Close();
        Read(child);
        Close();
      } else {
        // Inline elements such as b or span add to the running text without breaking it.
        Read(child);
      }
    }
  }
  // What is still running at the end is a paragraph of its own.
  void Close() {
    std::string text = Trimmed(std::move(running_));
    // A moved-from string has unspecified content, so it is emptied before reuse.
    running_.clear();
    if (!text.empty()) outline_.blocks.push_back({Kind::Paragraph, std::move(text)});
  }

 private:
  static void Gather(const pugi::xml_node& node, std::string& text) {
    for (const pugi::xml_node& child : node.children()) {
      if (IsText(child)) AppendCollapsed(text, child.value());
      else if (child.type() == pugi::node_element && !IsHidden(child)) Gather(child, text);
    }
  }
  static std::string TextOf(const pugi::xml_node& node) {
    std::string text;
    Gather(node, text);
    return Trimmed(std::move(text));
  }

  PageOutline& outline_;
  std::string running_;
};

}  // namespace

PageOutline ReadPageOutline(std::string_view html) {
  PageOutline outline;
  const std::string xml = AsXml(html);
  pugi::xml_document document;
  // A page the reader gives up on keeps what it read before the fault.
  document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment);
  if (const auto title = document.select_node("//title")) {
    AppendCollapsed(outline.title, title.node().child_value());
    outline.title = Trimmed(std::move(outline.title));
  }
  Reader reader(outline);
  reader.Read(document);
  // Text after the last block boundary would otherwise be lost.
  reader.Close();
  return outline;
}

}  // namespace orvella
