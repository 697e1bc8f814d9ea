#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/task.h"

namespace orvella {

// Fetches one content archive in the background when its scene starts and
// unpacks it into a fixed media folder, with no user interface, so that
// the content is in the cache before it is needed.
class SilentDownloadController : public Component {
 public:
  // Scene: the archive's address.
  std::string URLZipFilename;
  const std::string PathForMedia = "/Quiv1/DuvessaKiro";

  void Start() override;

  Task SilentDownload(std::string strURL);
};

}  // namespace orvella
