#pragma once
#include <cstdint>
#include <string>

namespace orvella {

// What the recognition controller writes into each of the model presenters
// (one model, two models, the pack) besides its bundle addresses: the
// target's identity and its action bar.
struct ModelPresenterValues {
  std::string TargetName;
  std::string UniqueTargetId;
  bool disable3DAudio = false;

  std::string facebookLink;
  bool facebookEnableToolbar = false;
  bool facebookToolbarUp = false;
  std::int32_t myFBStartTimerInteraction = 0;
  std::string wwwLink;
  bool wwwOpenNativeBrowser = false;
  bool wwwEnableToolbar = false;
  bool wwwToolbarUp = false;
  std::int32_t myWWWStartTimerInteraction = 0;
  std::string callPhoneNumber;
  std::string pdfLinkITA;
  bool pdfEnableToolbar = false;
  bool pdfToolbarUp = false;
  std::string playLink;
  bool playEnableToolbar = false;
  bool playToolbarUp = false;

  // Count-down lengths in seconds, taken from the record by ConnectForData.
  std::int32_t timerFacebook = 0;
  std::int32_t timerWww = 0;
};

}  // namespace orvella
