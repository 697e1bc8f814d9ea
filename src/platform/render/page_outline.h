#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The readable content of a web page, in reading order, for a frame that
// no page engine draws: its title, then each heading, paragraph and
// link or button of its body with its text, blanks collapsed.
struct PageOutline {
  enum class Kind { Heading, Paragraph, Control };
  struct Block {
    Kind kind;
    std::string text;
    friend bool operator==(const Block&, const Block&) = default;
  };

  std::string title;
  std::vector<Block> blocks;
};

// Reads HTML as the pages the content server serves write it; markup it
// cannot read ends the outline where it stands (never throws). Scripts and
// styles show nothing.
PageOutline ReadPageOutline(std::string_view html);

}  // namespace orvella
