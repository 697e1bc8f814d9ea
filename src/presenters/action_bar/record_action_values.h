#pragma once
#include <optional>
#include <string>

namespace orvella {

// A record value replaces a presenter's link field only when it is there and
// not empty, so the "#inApp" link the recognition controller wrote stays for
// a record without one.
void TakeBareValue(const std::optional<std::string>& value, std::string& field);

// What a presenter of an action bar takes from its record when connected:
// the bare links (the PDF one into `pdfLink`, whose field name differs
// between presenters) and the toolbar and native-browser flags.
template <class Record, class Presenter>
void TakeActionBarValues(const Record& record, Presenter& to, std::string& pdfLink) {
  TakeBareValue(record.Facebook, to.facebookLink);
  TakeBareValue(record.Www, to.wwwLink);
  TakeBareValue(record.Call, to.callPhoneNumber);
  TakeBareValue(record.Pdf, pdfLink);
  TakeBareValue(record.Play, to.playLink);
  to.facebookEnableToolbar = record.FacebookEnableToolbar;
  to.facebookToolbarUp = record.FacebookToolbarUp;
  to.wwwOpenNativeBrowser = record.WwwOpenNativeBrowser;
  to.wwwEnableToolbar = record.WwwEnableToolbar;
  to.wwwToolbarUp = record.WwwToolbarUp;
  to.pdfEnableToolbar = record.PdfEnableToolbar;
  to.pdfToolbarUp = record.PdfToolbarUp;
  to.playEnableToolbar = record.PlayEnableToolbar;
  to.playToolbarUp = record.PlayToolbarUp;
}

}  // namespace orvella
