/*
 * Checks how settings XML becomes a list of Setting values and how it is written back. Most tests
 * wrap fragments of entry XML with SettingsDocumentText, parse the result with
 * SettingContainer::LoadFromText and compare the entries with expected ones; OnlyEntry shortens
 * this for documents of a single entry. Input that cannot be read has to end in a
 * SettingsDocumentError instead of a half-filled container. The last tests go through Save and
 * Load on files in a TempFolder, which holds the file route to the same results as the text route.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "settings_test_text.h"
#include "shell/settings/setting_container.h"
#include "shell/settings/settings_document_error.h"

namespace orvella::testing {
namespace {

// Parses a document that holds just this fragment and returns its entry. A wrong count is recorded
// through EXPECT_TRUE and the function carries on, since gtest's fatal ASSERT macros need a
// function returning void. The fallback to a default Setting keeps front() from being called on an
// empty list. A parse error leaves as an exception.
Setting OnlyEntry(const std::string& entryXml) {
  const SettingContainer document = SettingContainer::LoadFromText(SettingsDocumentText({entryXml}));
  EXPECT_TRUE(document.Settings && document.Settings->size() == 1);
  return document.Settings && !document.Settings->empty() ? document.Settings->front() : Setting{};
}

TEST(SettingsDocumentTest, EveryFieldReadsFromTheElementOfItsName) {
  // The flags are all true because an absent flag reads as false, so a false one could not show
  // that its element was read. The texts all differ from one another, so a value that lands in the
  // wrong text field breaks the comparison.
  const std::string entry =
      "<PathForMedia>/Quiv1/Orvella</PathForMedia><AppName>ORVELLA</AppName>"
      "<HomePageMenuURL>https://h/menu</HomePageMenuURL><HomePageMenuEnableToolbar>true</HomePageMenuEnableToolbar>"
      "<HomePageMenuToolbarUp>1</HomePageMenuToolbarUp><MarkerURL>https://h/marker</MarkerURL>"
      "<InfoURL>https://h/info</InfoURL><InfoEnableToolbar>true</InfoEnableToolbar><InfoToolbarUp>true</InfoToolbarUp>"
      "<PrivacyURL>https://h/privacy</PrivacyURL><PrivacyEnableToolbar>true</PrivacyEnableToolbar>"
      "<PrivacyToolbarUp>true</PrivacyToolbarUp><HomePageURL>https://h/home</HomePageURL>"
      "<HomePageEnableToolbar>true</HomePageEnableToolbar><HomePageToolbarUp>true</HomePageToolbarUp>"
      "<HomePageEnable>true</HomePageEnable><PageControlURL>https://h/onboarding</PageControlURL>"
      "<PlacementKeyword3DModelURL>https://h/models</PlacementKeyword3DModelURL>"
      "<Android3DScaleFactor>40</Android3DScaleFactor><IOS3DScaleFactor>30</IOS3DScaleFactor>"
      "<PhotoVideoURL>https://h/photo</PhotoVideoURL><SharePhotoVideoURL>https://h/share</SharePhotoVideoURL>"
      "<PlacementPageURL>https://h/placement</PlacementPageURL><ARPageURL>https://h/ar</ARPageURL>"
      "<MenuSliderURL>https://h/slider</MenuSliderURL>";
  // Name has no element in the fragment: it comes from the name="entry" attribute that
  // SettingsDocumentText writes. The two scale factors stay texts, "40" and "30", and are not
  // turned into numbers.
  const Setting expected{.Name = "entry",
                         .PathForMedia = "/Quiv1/Orvella",
                         .AppName = "ORVELLA",
                         .HomePageMenuURL = "https://h/menu",
                         .HomePageMenuEnableToolbar = true,
                         .HomePageMenuToolbarUp = true,
                         .MarkerURL = "https://h/marker",
                         .InfoURL = "https://h/info",
                         .InfoEnableToolbar = true,
                         .InfoToolbarUp = true,
                         .PrivacyURL = "https://h/privacy",
                         .PrivacyEnableToolbar = true,
                         .PrivacyToolbarUp = true,
                         .HomePageURL = "https://h/home",
                         .HomePageEnableToolbar = true,
                         .HomePageToolbarUp = true,
                         .HomePageEnable = true,
                         .PageControlURL = "https://h/onboarding",
                         .PlacementKeyword3DModelURL = "https://h/models",
                         .Android3DScaleFactor = "40",
                         .IOS3DScaleFactor = "30",
                         .PhotoVideoURL = "https://h/photo",
                         .SharePhotoVideoURL = "https://h/share",
                         .PlacementPageURL = "https://h/placement",
                         .ARPageURL = "https://h/ar",
                         .MenuSliderURL = "https://h/slider"};
  EXPECT_EQ(OnlyEntry(entry), expected);
}

TEST(SettingsDocumentTest, AbsentTextsStayApartFromEmptyAndBlankOnes) {
  // White space in a text counts as content, references such as &amp; are decoded, and a CDATA
  // section yields its characters as they stand. A comment inside a text drops out without ending
  // it, so the parts around it join: a, note, b reads as "ab".
  const Setting setting = OnlyEntry(
      "<PathForMedia/><AppName></AppName><InfoURL>  </InfoURL><MarkerURL> a b </MarkerURL>"
      "<PrivacyURL>https://h/p?a=1&amp;b=&lt;2&gt;</PrivacyURL><HomePageURL><![CDATA[x<y]]></HomePageURL>"
      "<PhotoVideoURL>a<!-- note -->b</PhotoVideoURL>");
  EXPECT_EQ(setting.PathForMedia, "");
  EXPECT_EQ(setting.AppName, "");
  EXPECT_EQ(setting.InfoURL, "  ");
  EXPECT_EQ(setting.MarkerURL, " a b ");
  EXPECT_EQ(setting.PrivacyURL, "https://h/p?a=1&b=<2>");
  EXPECT_EQ(setting.HomePageURL, "x<y");
  EXPECT_EQ(setting.PhotoVideoURL, "ab");
  // No element of these names is in the fragment, so the optional holds nothing. That is a
  // different value from the "" which an empty element gives, and comparing the two would fail.
  EXPECT_EQ(setting.PageControlURL, std::nullopt);
  EXPECT_EQ(setting.MenuSliderURL, std::nullopt);

  // Written out by hand because SettingsDocumentText gives its entries a name attribute, and this
  // case needs an entry that lacks one.
  const SettingContainer unnamed = SettingContainer::LoadFromText(
      "<SettingsCollection><Settings><Setting><AppName>A</AppName></Setting></Settings></SettingsCollection>");
  EXPECT_EQ(unnamed.Settings->front().Name, std::nullopt);
}

TEST(SettingsDocumentTest, FlagsReadTheirFourSpellingsAndAbsentIsFalse) {
  // White space around a flag is dropped before it is compared, line feed included, whereas text
  // fields keep theirs. The last case adds no element at all and gives false; an element that is
  // present but empty is an error instead, as UnreadableTextsFail shows.
  const struct {
    std::string element;
    bool expected;
  } cases[] = {
      {"<InfoEnableToolbar>true</InfoEnableToolbar>", true},    {"<InfoEnableToolbar>false</InfoEnableToolbar>", false},
      {"<InfoEnableToolbar>1</InfoEnableToolbar>", true},       {"<InfoEnableToolbar>0</InfoEnableToolbar>", false},
      {"<InfoEnableToolbar> true\n</InfoEnableToolbar>", true}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    EXPECT_EQ(OnlyEntry(c.element).InfoEnableToolbar, c.expected);
  }
}

TEST(SettingsDocumentTest, NamesMatchOnlyInTheirExactCaseOutsideAnyNamespace) {
  // InfoURL is the sole match. The others miss by letter case, by a default namespace, by a
  // prefix, or by sitting inside an unknown element instead of directly in the entry. The
  // lower-case infoEnableToolbar holds "not a flag", so a reader that ignored case would throw
  // here and not merely return a wrong value.
  const SettingContainer document = SettingContainer::LoadFromText(SettingsDocumentText({
      "<pathForMedia>/lower</pathForMedia><PATHFORMEDIA>/upper</PATHFORMEDIA>"
      "<PathForMedia xmlns=\"urn:other\">/namespaced</PathForMedia><p:AppName xmlns:p=\"urn:p\">P</p:AppName>"
      "<infoEnableToolbar>not a flag</infoEnableToolbar><Unknown><AppName>nested</AppName></Unknown>"
      "<InfoURL>kept</InfoURL>",
  }));
  // Ends the test at this point if the list is absent, since the next line dereferences the
  // optional.
  ASSERT_TRUE(document.Settings);
  EXPECT_EQ(document.Settings->front(), (Setting{.Name = "entry", .InfoURL = "kept"}));

  // Entries follow the same matching rule: the lower-case one and the namespaced one are skipped,
  // which leaves one of three. That one spells its attribute Name instead of name, so the
  // attribute is ignored and the expected entry has no Name.
  const std::string otherCases =
      "<SettingsCollection><Settings><setting><AppName>lower entry</AppName></setting>"
      "<Setting xmlns=\"urn:x\"><AppName>namespaced entry</AppName></Setting>"
      "<Setting Name=\"capital attribute\"><AppName>counted</AppName></Setting></Settings></SettingsCollection>";
  EXPECT_EQ(SettingContainer::LoadFromText(otherCases).Settings, std::vector<Setting>{{.AppName = "counted"}});

  // The root is valid here, so nothing is thrown. A list element that misses by case or namespace
  // counts as no list, giving nullopt and not an empty vector, even though an entry sits inside
  // it.
  for (const std::string list :
       {"<settings><Setting/></settings>", "<Settings xmlns=\"urn:x\"><Setting/></Settings>"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(SettingContainer::LoadFromText("<SettingsCollection>" + list + "</SettingsCollection>").Settings,
              std::nullopt);
  }
}

TEST(SettingsDocumentTest, EntriesKeepDocumentOrderAndTheFirstOfARepeatedElementCounts) {
  // The repeated flag goes from true to false, so a reader that let the last one win would give
  // false. MenuSliderURL comes before AppName although the struct declares it after, which shows
  // that the order of elements within an entry is free. The empty middle fragment still produces
  // an entry and must keep its place.
  const SettingContainer document = SettingContainer::LoadFromText(SettingsDocumentText({
      "<MenuSliderURL>slider</MenuSliderURL><AppName>first</AppName><AppName>second</AppName>"
      "<InfoToolbarUp>true</InfoToolbarUp><InfoToolbarUp>false</InfoToolbarUp>",
      "",
      "<AppName>third</AppName>",
  }));
  ASSERT_TRUE(document.Settings);
  const std::vector<Setting> expected = {
      {.Name = "entry", .AppName = "first", .InfoToolbarUp = true, .MenuSliderURL = "slider"},
      {.Name = "entry"},
      {.Name = "entry", .AppName = "third"},
  };
  EXPECT_EQ(*document.Settings, expected);
}

TEST(SettingsDocumentTest, SettingsListIsAbsentWithoutItsElementAndEmptyWhenItHoldsNoEntry) {
  // Callers can tell a document without a list from one whose list is empty: the first gives
  // nullopt, the second an empty vector.
  EXPECT_EQ(SettingContainer::LoadFromText("<SettingsCollection/>").Settings, std::nullopt);
  EXPECT_EQ(SettingContainer::LoadFromText("<SettingsCollection><Settings/></SettingsCollection>").Settings,
            std::vector<Setting>{});
  // The braces mean no entries here, not one empty entry, so the Settings element holds nothing
  // but white space.
  EXPECT_EQ(SettingContainer::LoadFromText(SettingsDocumentText({})).Settings, std::vector<Setting>{});
}

TEST(SettingsDocumentTest, UnreadableTextsFail) {
  // The cases fall into groups: XML that is not well-formed, a root that misses by name, case or
  // namespace, flags outside the four spellings, characters that cannot exist, and encodings that
  // cannot be decoded as declared. &#x110000; is one past U+10FFFF, the last Unicode code point.
  // The bad flag in the second entry shows that one faulty entry rejects the whole document,
  // although the entry before it is fine.
  const struct {
    // Shown in failure messages in place of the text, which may be empty or hold bytes that are
    // not valid UTF-8.
    const char* label;
    std::string text;
  } cases[] = {
      {"empty text", ""},
      {"unclosed elements", "<SettingsCollection><Settings>"},
      {"mismatched end tag", "<SettingsCollection></Settings>"},
      {"another root name", "<SettingsCollections><Settings/></SettingsCollections>"},
      {"root in another case", "<settingsCollection><Settings/></settingsCollection>"},
      {"root in a namespace", "<SettingsCollection xmlns=\"urn:x\"><Settings/></SettingsCollection>"},
      {"prefixed root", "<s:SettingsCollection xmlns:s=\"urn:x\"><Settings/></s:SettingsCollection>"},
      {"two roots", "<SettingsCollection/><SettingsCollection/>"},
      {"text after the root", "<SettingsCollection/>trailing"},
      {"bad flag", SettingsDocumentText({"<HomePageEnable>TRUE</HomePageEnable>"})},
      {"empty flag", SettingsDocumentText({"<HomePageEnable/>"})},
      {"flag word", SettingsDocumentText({"<InfoToolbarUp>yes</InfoToolbarUp>"})},
      {"bad flag in a later entry", SettingsDocumentText({"<AppName>A</AppName>", "<InfoToolbarUp>2</InfoToolbarUp>"})},
      {"malformed UTF-8", SettingsDocumentText({"<AppName>caf\xE9</AppName>"})},
      {"reference beyond Unicode in a value", SettingsDocumentText({"<AppName>&#1333333333;</AppName>"})},
      {"reference beyond Unicode in a name", "<SettingsCollection><Settings><Setting name=\"&#x110000;\"/></Settings></SettingsCollection>"},
      {"UTF-16 declared", SettingsDocumentText({}, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>")},
      {"byte windows-1252 leaves undefined",
       SettingsDocumentText({"<AppName>\x81</AppName>"}, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>")},
      {"unknown encoding declared", SettingsDocumentText({}, "<?xml version='1.0' encoding='x-no-such-charset'?>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // One exception type covers all these causes, so a caller can handle an unreadable document
    // with a single catch.
    EXPECT_THROW(SettingContainer::LoadFromText(c.text), SettingsDocumentError);
  }
}

TEST(SettingsDocumentTest, DeclaredEncodingIsReadIntoUtf8) {
  const std::string eGrave = "\xC3\xA8";  // UTF-8 of U+00E8
  // All five inputs must give the same UTF-8 text. In ISO-8859-1 a byte is its own code point, so
  // \xE0 is U+00E0 and becomes C3 A0, and \xFF is U+00FF and becomes C3 BF. UTF-8 applies when no
  // encoding is declared, and a leading byte-order mark must not end up in the data or upset the
  // parser.
  const struct {
    const char* label;
    std::string declaration;
    // A hex escape takes in all hex digits that follow it, so a letter from a to f placed directly
    // after one would change the byte. The space after \xE0 ends the escape.
    std::string appName;  // as the document's bytes hold it
  } cases[] = {
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Citt\xE0 \xE8\xFF"},
      {"latin1 in single quotes", "<?xml version='1.0' encoding='latin1' standalone='yes'?>", "Citt\xE0 \xE8\xFF"},
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Citt\xC3\xA0 " + eGrave + "\xC3\xBF"},
      {"no declaration", "", "Citt\xC3\xA0 " + eGrave + "\xC3\xBF"},
      {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>", "Citt\xC3\xA0 " + eGrave + "\xC3\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const SettingContainer document =
        SettingContainer::LoadFromText(SettingsDocumentText({"<AppName>" + c.appName + "</AppName>"}, c.declaration));
    ASSERT_TRUE(document.Settings);
    EXPECT_EQ(document.Settings->front().AppName, "Citt\xC3\xA0 " + eGrave + "\xC3\xBF");
  }
}

TEST(SettingsDocumentTest, SavedDocumentLoadsBackEqual) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "AppSettings.xml";
  // The first document collects what is hard to write back: markup characters, both kinds of
  // quotes, a blank text, characters beyond ASCII, and "]]>", which XML forbids in plain text. Its
  // entries also keep "" apart from absent, for Name as well as AppName. The last two documents do
  // the same for the list itself, empty against missing. An XML parser turns a raw carriage return
  // into a line feed, so it survives only when written as a character reference.
  const SettingContainer documents[] = {
      {.Settings = std::vector<Setting>{{.Name = "main",
                                         .PathForMedia = "/Quiv1/Orvella",
                                         .AppName = "",
                                         .HomePageMenuEnableToolbar = true,
                                         .InfoURL = "  ",
                                         .PrivacyURL = "https://h/p?a=1&b=<2> \"q\" 'a'",
                                         .HomePageEnable = true,
                                         .PageControlURL = "Citt\xC3\xA0 \xE2\x82\xAC",
                                         .MenuSliderURL = "]]> end"},
                                        {},
                                        {.Name = "", .ARPageURL = "https://h/ar", .MenuSliderURL = " "}}},
      // A carriage return must not come back as a line feed.
      {.Settings = std::vector<Setting>{{.Name = "a\rb", .AppName = "line\r\n", .HomePageMenuURL = "\r"}}},
      {.Settings = std::vector<Setting>{}},
      {},
  };
  for (const SettingContainer& document : documents) {
    // The first document is by far the longest, so bytes left over from it would spoil the shorter
    // ones saved after it.
    document.Save(path);  // replaces the copy of the previous round
    EXPECT_EQ(SettingContainer::Load(path), document);
  }
}

TEST(SettingsDocumentTest, FileErrorsReachTheCaller) {
  TempFolder folder;
  EXPECT_THROW(SettingContainer::Load(folder.path() / "missing.xml"), SettingsDocumentError);
  // On some platforms a folder can be opened like a file and fails only when it is read, so this
  // case can reach a different point than the missing file does. Both must end in the same
  // exception type.
  EXPECT_THROW(SettingContainer::Load(folder.path()), SettingsDocumentError);
  const SettingContainer document{.Settings = std::vector<Setting>{{.AppName = "A"}}};
  // Save does not create missing parent folders. The check names std::runtime_error, and
  // exceptions derived from it pass too.
  EXPECT_THROW(document.Save(folder.path() / "no-such-folder" / "AppSettings.xml"), std::runtime_error);
}

TEST(SettingsDocumentTest, LoadReadsTheFileAsLoadFromTextReadsItsBytes) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "AppSettings.xml";
  // The \xE0 byte is not valid UTF-8 where it stands, so the file can be read only if its bytes
  // and its declaration reach the parser unchanged.
  const std::string text =
      SettingsDocumentText({"<AppName>Citt\xE0</AppName>"}, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it. Binary mode keeps line ends from being translated.
  std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(SettingContainer::Load(path), SettingContainer::LoadFromText(text));
  // The line above shows that the two routes agree; this one pins the value, because both could
  // agree on a wrong one.
  EXPECT_EQ(SettingContainer::Load(path).Settings->front().AppName, "Citt\xC3\xA0");
}

}  // namespace
}  // namespace orvella::testing
