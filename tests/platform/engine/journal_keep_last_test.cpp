// A journal bounded to its newest entries, as a long desktop session keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/journal.h"

namespace orvella::testing {
namespace {

TEST(JournalKeepLast, KeepsTheNewestEntriesInOrderWithinTwiceTheBoundWhileTheListenerHearsAll) {
  Journal journal;
  int heard = 0;
  journal.SetListener([&](const Journal::Entry&) { ++heard; });
  journal.KeepLast(3);
  for (int i = 1; i <= 1000; ++i) {
    journal.Record("web", std::to_string(i));
    // The journal may hold more than the bound for a while, but never twice as much: with a bound
    // of 3 it has 3 to 5 entries once three are recorded, and after entry 2 it has at least 2.
    ASSERT_LT(journal.Entries().size(), 6u) << "after entry " << i;
    ASSERT_GE(journal.Entries().size(), std::min<size_t>(static_cast<size_t>(i), 3)) << "after entry " << i;
    ASSERT_EQ(journal.Entries().back().text, std::to_string(i));
  }
  const std::vector<std::string> texts = journal.Texts("web");
  ASSERT_GE(texts.size(), 3u);
  // Up to two older entries may precede the newest three, so only the tail is compared.
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()), (std::vector<std::string>{"998", "999", "1000"}));
  EXPECT_EQ(heard, 1000);
}

TEST(JournalKeepLast, AnUnboundedJournalKeepsEveryEntry) {
  Journal journal;
  for (int i = 0; i < 100; ++i) journal.Record("web", std::to_string(i));
  EXPECT_EQ(journal.Entries().size(), 100u);
  // Trimming would take the oldest entry first, so "0" must still be in front.
  EXPECT_EQ(journal.Entries().front().text, "0");
}

}  // namespace
}  // namespace orvella::testing
