/*
 * Pins down how PageMessageTable turns the key and value pairs of a page's message into actions.
 * Tests first register actions with OnFlag, OnValue, OnButton or StoreButtonIn, then pass a query
 * through Send, and finally compare what the actions recorded in acted, or what reached the host's
 * log.
 */
#include "shell/web_bridge/page_message_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/web/web_view_fixture.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;

class PageMessageTableTest : public WebViewTest {
 protected:
  PageMessageTableTest() { view = &WebView::Create(scene()); }

  // The parse result is dereferenced without a check, so the query must complete a message that
  // ParseWebViewMessage accepts.
  void Send(const std::string& query) {
    table.Dispatch(*view, *ParseWebViewMessage("orvella://page?" + query), host.world().log());
  }
  // The text is captured by value because the action runs long after this call has returned. It
  // also checks that actions receive the view that sent the message.
  PageMessageTable::Action Note(std::string what) {
    return [this, what](WebView& sender) {
      EXPECT_EQ(&sender, view);
      acted.push_back(what);
    };
  }

  WebView* view = nullptr;
  PageMessageTable table;
  std::vector<std::string> acted;
};

TEST_F(PageMessageTableTest, EveryPairIsLoggedKeyThenValueBeforeItActs) {
  // The action records the log's length at the moment it runs. Four lines mean that its own key
  // and value, and the pair before, were already logged. The unregistered key is logged as well.
  table.OnFlag("isGoAR", [&](WebView&) { acted.push_back("at log line " + std::to_string(host.world().log().Lines().size())); });
  Send("unknown=x&isGoAR=true");
  EXPECT_THAT(host.world().log().Lines(), ElementsAre("unknown", "x", "isGoAR", "true"));
  EXPECT_THAT(acted, ElementsAre("at log line 4"));
}

TEST_F(PageMessageTableTest, FlagKeysActOnlyForTrueExactly) {
  table.OnFlag("isGoAR", Note("goAR"));
  // The last query decodes to "true" with a trailing space, which shows that values are not
  // trimmed. "isgoar" shows that keys are compared by exact case too.
  for (const char* query : {"isGoAR=TRUE", "isGoAR=True", "isGoAR=1", "isGoAR=", "isgoar=true", "isGoAR=true%20"}) {
    SCOPED_TRACE(query);
    Send(query);
    EXPECT_TRUE(acted.empty());
  }
  Send("isGoAR=true");
  EXPECT_THAT(acted, ElementsAre("goAR"));
}

TEST_F(PageMessageTableTest, ValueKeysGetTheDecodedValue) {
  std::string keyword;
  table.OnValue("Keyword3D", [&](WebView&, const std::string& value) { keyword = value; });
  Send("Keyword3D=sedia%20rossa");
  EXPECT_EQ(keyword, "sedia rossa");
}

TEST_F(PageMessageTableTest, ButtonValuesAreStoredThenEveryMatchingTestActsInOrder) {
  // The first action reads lastButton, so it would report "before" if the value were stored after
  // the actions. Both closeScreen actions run, in the order of registration, with the goToAR test
  // between them skipped.
  std::string lastButton = "before";
  table.StoreButtonIn(lastButton)
      .OnButton("closeScreen", [&](WebView&) { acted.push_back("resize, seeing " + lastButton); })
      .OnButton("goToAR", Note("goToAR"))
      .OnButton("closeScreen", Note("hide"));
  Send("idButton=closeScreen");
  EXPECT_THAT(acted, ElementsAre("resize, seeing closeScreen", "hide"));

  acted.clear();
  Send("idButton=nothingKnown");
  EXPECT_EQ(lastButton, "nothingKnown") << "stored even when no value matches";
  EXPECT_TRUE(acted.empty());
  Send("idButton=GOTOAR");
  EXPECT_TRUE(acted.empty());
}

TEST_F(PageMessageTableTest, PairsActInTheMessagesOrder) {
  // The flag is registered first but comes second in the message, so registration order would give
  // the opposite result.
  table.OnFlag("isGoAR", Note("flag")).OnButton("goToPlacement", Note("button"));
  Send("idButton=goToPlacement&isGoAR=true");
  EXPECT_THAT(acted, ElementsAre("button", "flag"));
}

TEST_F(PageMessageTableTest, TheStoreWorksWithoutAnyButtonValue) {
  std::string lastButton;
  table.StoreButtonIn(lastButton);
  Send("idButton=fullScreen");
  EXPECT_EQ(lastButton, "fullScreen");
}

}  // namespace
}  // namespace orvella::testing
