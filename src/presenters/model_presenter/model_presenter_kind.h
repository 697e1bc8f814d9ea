#pragma once
#include <cstdint>

#include "platform/engine/listener_list.h"

namespace orvella {

// What sets one model presenter class apart from the others in the steps
// they share. Each class hands its own constant to ModelPresenter.
struct ModelPresenterKind {
  const char* browserKeySuffix;  // after appName: the preference that says its browser is open
  const char* statisticKind;     // "TipoMarker" of its "insertMarker" reports
  double scaleButtonsPeriod;     // seconds between two pulses of the audio guide button
  bool linkButtonsRelease;       // a link or call button lets go of the model
  bool pageMessageCleansCache;   // "isGoAR" cleans the web view's cache
  bool showDownloadFinished;     // a loaded bundle shows downloadFinished until the refocus hint
  bool logCountdown;             // each second of a countdown is logged
};

// The state every instance of one presenter class shares within an app
// (kept in World::ClassState by the class, each class its own).
struct ModelPresenterShared {
  std::int32_t CountMarker = 0;  // detections since the presenter started
  bool IsExist = false;          // a model has been loaded
  bool IsDownload = false;       // the last bundle request (the first one of a pair) succeeded
  bool Downloading = false;      // a bundle download is running
  // Raised with true when the presenter's browser opens, false when it closes.
  ListenerList<bool> IsOpenBrowserUpdate;
};

}  // namespace orvella
