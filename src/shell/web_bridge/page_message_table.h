#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/web/web_view.h"

namespace orvella {

class Log;

// How one component answers page messages: its keys and its "idButton"
// values, each in the order the component tests them. Every component that
// owns a web view fills one table and hands each message to Dispatch.
class PageMessageTable {
 public:
  // Runs for the web view that sent the message.
  using Action = std::function<void(WebView& sender)>;
  using ValueAction = std::function<void(WebView& sender, const std::string& value)>;

  // A flag key: acts only when the value is exactly "true".
  PageMessageTable& OnFlag(std::string key, Action action);
  // A key whose value the action takes as it is ("Keyword3D", "AudioguidaURL").
  PageMessageTable& OnValue(std::string key, ValueAction action);
  // One "idButton" value. Values are tested in the order added and the same
  // value may be added twice: every test that matches acts, in turn.
  PageMessageTable& OnButton(std::string value, Action action);
  // Where the component keeps the last "idButton" value (its
  // IdDimensionamentoMenu); written before the values are tested.
  PageMessageTable& StoreButtonIn(std::string& lastButton);

  // For each pair of the message in its order: writes the key and then the
  // value to the log, then runs the tests of that key. Keys and values are
  // compared exactly; what matches no test is ignored.
  void Dispatch(WebView& sender, const WebViewMessage& message, Log& log) const;

 private:
  enum class KeyKind { Flag, Value, Button };
  struct KeyTest {
    std::string key;
    KeyKind kind;
    ValueAction action;  // unused for the button key
  };
  struct ButtonTest {
    std::string value;
    Action action;
  };

  void AddButtonKey();
  void DispatchButton(WebView& sender, const std::string& value) const;

  std::vector<KeyTest> keys_;
  std::vector<ButtonTest> buttons_;
  std::string* lastButton_ = nullptr;
};

}  // namespace orvella
