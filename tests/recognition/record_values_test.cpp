/*
 * Pins how the text inside one child of a marker becomes a property: plain texts, flags, timers
 * and versions. The tables wrap each row with OneMarker and read it through the serializer. A
 * nullopt means an absent property in the text table, but a refused document in the flag and timer
 * tables, where one bad value makes the whole read throw MetadataError. Texts and timers are read
 * into both record classes, and for timers the expected results differ because the integers differ
 * in width.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "metadata_test_text.h"
#include "recognition/metadata_error.h"

namespace orvella {
namespace {

TEST(RecordValuesTest, TextIsReadAsWrittenAndAbsentIsNotEmpty) {
  // Whitespace in a text is kept, a comment inside it vanishes and the parts around it join.
  // References are resolved once and not again, so "&amp;amp;" ends as "&amp;". Numeric ones
  // become UTF-8: &#233; is U+00E9 and gives the bytes C3 A9. An element of the right name in
  // another namespace is not the property, so it counts as absent.
  const struct {
    const char* element;
    std::optional<std::string> expected;
  } cases[] = {
      {"", std::nullopt},
      {"<facebook/>", ""},
      {"<facebook></facebook>", ""},
      {"<facebook>  </facebook>", "  "},
      {"<facebook> http://127.0.0.1/p?a=1&amp;b=2 </facebook>", " http://127.0.0.1/p?a=1&b=2 "},
      {"<facebook><![CDATA[<b>]]></facebook>", "<b>"},
      {"<facebook>a<!-- note -->b</facebook>", "ab"},
      {"<facebook>caf\xC3\xA9</facebook>", "caf\xC3\xA9"},
      {"<facebook>&lt;&gt;&quot;&apos;&amp;amp;</facebook>", "<>\"'&amp;"},
      {"<facebook>caf&#233; &#x20AC;&#x1f600;</facebook>", "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"<facebook xmlns=\"urn:other\">x</facebook>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    EXPECT_EQ(Read<CloudMarkerContainer>(OneMarker(c.element)).Markers.at(0).Facebook, c.expected);
    EXPECT_EQ(Read<CloudMarkerContainer3D3D>(OneMarker(c.element)).Markers.at(0).Facebook, c.expected);
  }

  const Marker empty = Read<CloudMarkerContainer>(OneMarker("<facebook/>")).Markers.at(0);
  const Marker absent = Read<CloudMarkerContainer>(OneMarker("")).Markers.at(0);
  EXPECT_NE(empty.Facebook, absent.Facebook);
  // Equality of whole records has to keep the difference too, not only the single property.
  EXPECT_NE(empty, absent);
}

TEST(RecordValuesTest, FlagsAreSchemaBooleans) {
  // Four spellings are accepted, in lower case only. Whitespace around the value is dropped but
  // not inside it: " 1 " reads as true while "t rue" fails. An empty element is an error here,
  // unlike in a text property.
  const struct {
    const char* text;
    std::optional<bool> expected;  // nullopt: the document fails
  } cases[] = {
      {"true", true},    {"false", false}, {"1", true},       {"0", false},      {" 1 ", true},
      {"\n\ttrue\r\n", true},              {" false ", false}, {"TRUE", std::nullopt},
      {"True", std::nullopt},              {"yes", std::nullopt}, {"no", std::nullopt},
      {"", std::nullopt},                  {"   ", std::nullopt}, {"2", std::nullopt},
      {"01", std::nullopt},                {"-1", std::nullopt}, {"t rue", std::nullopt},
  };
  for (const auto& c : cases) {
    // PrintToString escapes line breaks and tabs, so the trace shows which whitespace the row
    // holds.
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const std::string text = OneMarker(std::string("<serviceStatus>") + c.text + "</serviceStatus>");
    if (c.expected) {
      EXPECT_EQ(Read<CloudMarkerContainer>(text).Markers.at(0).ServiceStatus, *c.expected);
    } else {
      EXPECT_THROW(Read<CloudMarkerContainer>(text), MetadataError);
    }
  }
}

TEST(RecordValuesTest, TimersAreDecimalIntegersInTheRecordsRange) {
  // The limits are tried on both sides. 32767 fits both records, 32768 is one too many for the
  // 16-bit timer of Marker but fits the 32-bit one of Marker3D3D, and 2147483648 fits neither. A
  // value out of range fails and is not wrapped or clamped. A plus sign, leading zeros and
  // whitespace around the number are accepted; fractions, exponents, hexadecimal and digits of
  // other scripts are not.
  const struct {
    const char* text;
    std::optional<std::int16_t> inMarker;  // nullopt: the document fails
    std::optional<std::int32_t> inMarker3D3D;
  } cases[] = {
      {"40000", std::nullopt, 40000},
      {"32767", 32767, 32767},
      {"-32768", -32768, -32768},
      {"32768", std::nullopt, 32768},
      {"-32769", std::nullopt, -32769},
      {"2147483647", std::nullopt, 2147483647},
      {"-2147483648", std::nullopt, INT32_MIN},
      {"2147483648", std::nullopt, std::nullopt},
      {"-2147483649", std::nullopt, std::nullopt},
      {"99999999999999999999999", std::nullopt, std::nullopt},
      {" 12\n", 12, 12},
      {"+7", 7, 7},
      {"007", 7, 7},
      {"-0", 0, 0},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"- 1", std::nullopt, std::nullopt},
      {"+-1", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"\xD9\xA3" /* Arabic-Indic three */, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    // The container class alone picks the integer width, not the id. The same text with the kind
    // "3D3D" therefore serves both reads.
    const std::string text =
        OneMarker(std::string("<wwwTimerStartInteraction>") + c.text + "</wwwTimerStartInteraction>", "3D3D");
    if (c.inMarker) {
      EXPECT_EQ(Read<CloudMarkerContainer>(text).Markers.at(0).WwwTimerStartInteraction, *c.inMarker);
    } else {
      EXPECT_THROW(Read<CloudMarkerContainer>(text), MetadataError);
    }
    if (c.inMarker3D3D) {
      EXPECT_EQ(Read<CloudMarkerContainer3D3D>(text).Markers.at(0).WwwTimerStartInteraction, *c.inMarker3D3D);
    } else {
      EXPECT_THROW(Read<CloudMarkerContainer3D3D>(text), MetadataError);
    }
  }
}

TEST(RecordValuesTest, VersionsStayTextWhateverTheyHold) {
  // The letter in front would make this fail if the version were read as a number.
  const Marker marker = Read<CloudMarkerContainer>(OneMarker("<assetBundleVersion>v40000</assetBundleVersion>")).Markers.at(0);
  EXPECT_EQ(marker.AssetBundleVersion, "v40000");
}

TEST(RecordValuesTest, ErrorNamesTheElementAndItsValue) {
  try {
    // A good element stands before the bad one, so the message has to name the element that failed
    // and not merely the first of the record.
    Read<CloudMarkerContainer>(OneMarker("<facebook>ok</facebook><facebookTimerStartInteraction>40000</facebookTimerStartInteraction>"));
    // Reached only when nothing was thrown, which would otherwise let the test pass without
    // checking a message.
    FAIL() << "a 16-bit timer of 40000 was accepted";
  } catch (const MetadataError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("facebookTimerStartInteraction"), std::string::npos) << message;
    EXPECT_NE(message.find("40000"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace orvella
