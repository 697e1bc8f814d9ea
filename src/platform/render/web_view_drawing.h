#pragma once
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/ui_layer.h"

namespace orvella {

class Font;
class Scene;

// The pages of a scene's shown web views, over everything else as the
// phone's own views are: a light sheet over the view's frame (the whole
// screen for a view that follows a layout rectangle or has no frame yet),
// its toolbar as a dark strip when shown, the page's address without scheme
// and host at the top, and below it, since no page engine draws here, the
// readable content of the markup the page host holds for the view
// (page_outline.h): title, headings and paragraphs wrapped to the sheet,
// links and buttons as labelled plates, down to the sheet's bottom.
void DrawWebViews(const Scene& scene, const UiLayerFrame& frame, const Font& font, std::vector<ScreenBatch>& out);

// "https://host:port/pages/a.html?x=1" -> "/pages/a.html?x=1".
std::string AddressPath(const std::string& url);
// What a page's drawn address shows: its path, with a key it carries in its
// query masked as journal lines mask it, so a snapshot never shows a secret.
std::string ShownAddress(const std::string& url);

}  // namespace orvella
