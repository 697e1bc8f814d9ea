#pragma once
#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class MenuFixedController;

// What the camera-view menu does for the messages of the pages in its main
// web view (home, information, the photo and video page...) and of its
// slide-in menu page. Both tables keep the last "idButton" in the menu's
// IdDimensionamentoMenu.
PageMessageTable MainPageMessages(MenuFixedController& menu);
PageMessageTable SlideInMenuMessages(MenuFixedController& menu);

}  // namespace orvella
