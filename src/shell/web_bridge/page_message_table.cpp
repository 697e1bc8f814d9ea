/*
 * Maps key and value pairs sent by a web page to actions. The On... methods fill the table and
 * return it for chaining; Dispatch then tests a message's pairs against it, passing button values
 * on to a second list.
 */
#include "shell/web_bridge/page_message_table.h"

#include "platform/engine/log.h"

namespace orvella {

namespace {
constexpr const char* kButtonKey = "idButton";
constexpr const char* kFlagValue = "true";
}  // namespace

PageMessageTable& PageMessageTable::OnFlag(std::string key, Action action) {
  keys_.push_back({std::move(key), KeyKind::Flag, [action = std::move(action)](WebView& sender, const std::string&) {
                     action(sender);
                   }});
  return *this;
}

PageMessageTable& PageMessageTable::OnValue(std::string key, ValueAction action) {
  keys_.push_back({std::move(key), KeyKind::Value, std::move(action)});
  return *this;
}

PageMessageTable& PageMessageTable::OnButton(std::string value, Action action) {
  AddButtonKey();
  buttons_.push_back({std::move(value), std::move(action)});
  return *this;
}

// The table keeps a pointer, so the string must outlive it; a second call replaces the first
// target.
PageMessageTable& PageMessageTable::StoreButtonIn(std::string& lastButton) {
  AddButtonKey();
  lastButton_ = &lastButton;
  return *this;
}

// "idButton" takes its place among the keys where its first use was added.
void PageMessageTable::AddButtonKey() {
  for (const KeyTest& test : keys_)
    if (test.kind == KeyKind::Button) return;
  // The action stays empty because Dispatch sends this kind to DispatchButton instead of calling
  // it.
  keys_.push_back({kButtonKey, KeyKind::Button, {}});
}

void PageMessageTable::Dispatch(WebView& sender, const WebViewMessage& message, Log& log) const {
  for (const auto& [key, value] : message.args) {
    log.Write(key);
    log.Write(value);
    // The search goes on after a match, so a key added twice runs both actions in the order added.
    for (const KeyTest& test : keys_) {
      if (test.key != key) continue;
      switch (test.kind) {
        case KeyKind::Flag:
          // The match is exact: "True" or "1" runs nothing.
          if (value == kFlagValue) test.action(sender, value);
          break;
        case KeyKind::Value: test.action(sender, value); break;
        case KeyKind::Button: DispatchButton(sender, value); break;
      }
    }
  }
}

void PageMessageTable::DispatchButton(WebView& sender, const std::string& value) const {
  // Stored before the actions run, so they can read the new value, and stored even when no button
  // matches.
  if (lastButton_) *lastButton_ = value;
  for (const ButtonTest& test : buttons_)
    if (test.value == value) test.action(sender);
}

}  // namespace orvella
