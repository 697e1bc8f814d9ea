#pragma once
#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class PlaneManager;

// What the placement manager does for the messages of its pages (the models
// page, the camera menu and share pages, the home menu page): the chosen
// model and its audio guide, closing the page, its frame, the model's
// sound, a photo or a video and its sharing, and the other pages. The last
// "idButton" goes into the manager's IdDimensionamentoMenu.
PageMessageTable PlacementPageMessages(PlaneManager& manager);

}  // namespace orvella
