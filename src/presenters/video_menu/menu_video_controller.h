#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "recognition/marker.h"

namespace orvella {

// The video menu beside the video presenter: the action links of the current
// "2D" or "LINK" target. For now it holds what the recognition controller
// gives it.
class MenuVideoController : public Component {
 public:
  std::string TargetName;
  std::string UniqueTargetId;

  std::string facebookLink;
  bool facebookEnableToolbar = false;
  bool facebookToolbarUp = false;
  std::string wwwLink;
  bool wwwOpenNativeBrowser = false;
  bool wwwEnableToolbar = false;
  bool wwwToolbarUp = false;
  std::string callPhoneNumber;
  std::string infoLink;
  bool infoEnableToolbar = false;
  bool infoToolbarUp = false;
  std::string pdfLink;
  bool pdfEnableToolbar = false;
  bool pdfToolbarUp = false;
  std::string playLink;
  bool playEnableToolbar = false;
  bool playToolbarUp = false;

  void ConnectForData(std::shared_ptr<const Marker> buttons) { connectedRecord_ = std::move(buttons); }
  const std::shared_ptr<const Marker>& connectedRecord() const { return connectedRecord_; }

 private:
  std::shared_ptr<const Marker> connectedRecord_;
};

}  // namespace orvella
