// Settings documents in the encodings a server may send: named by the XML
// declaration, or told by a byte-order mark or the first bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "settings_test_text.h"
#include "shell/settings/setting_container.h"
#include "shell/settings/settings_document_error.h"

namespace orvella::testing {
namespace {

// `text` written in code units of CharT, in the byte order asked for.
template <typename CharT>
std::string Wide(std::basic_string_view<CharT> text, bool bigEndian) {
  std::string bytes;
  for (CharT unit : text) {
    for (std::size_t i = 0; i < sizeof(CharT); ++i) {
      // Big-endian order starts with the highest byte, little-endian with the lowest. For the
      // UTF-16 unit 0x20AC, big-endian shifts by 8 and then 0, giving 20 AC; little-endian shifts
      // by 0 and then 8, giving AC 20.
      const std::size_t shift = 8 * (bigEndian ? sizeof(CharT) - 1 - i : i);
      bytes += static_cast<char>((static_cast<std::uint32_t>(unit) >> shift) & 0xFF);
    }
  }
  return bytes;
}
// Neither this nor Utf32 adds a byte-order mark; a case that wants one puts it in front itself.
std::string Utf16(std::u16string_view text, bool bigEndian) { return Wide(text, bigEndian); }
std::string Utf32(std::u32string_view text, bool bigEndian) { return Wide(text, bigEndian); }

// Declares UTF-16 without a byte order, so the same text can be written out either way.
constexpr std::u16string_view kUtf16Document =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<SettingsCollection><Settings><Setting name=\"e\">"
    u"<AppName>Citt\u00E0 \u20AC</AppName></Setting></Settings></SettingsCollection>\n";
// The declaration names no encoding, which leaves only the mark or the first bytes to tell it by.
constexpr std::u32string_view kUtf32Document =
    U"<?xml version=\"1.0\"?><SettingsCollection><Settings><Setting name=\"e\">"
    U"<AppName>Citt\u00E0 \u20AC</AppName></Setting></Settings></SettingsCollection>";
constexpr std::u16string_view kUtf16SaysUtf8 =
    u"<?xml version='1.0' encoding='UTF-8'?><SettingsCollection><Settings><Setting>"
    u"<AppName>\u20AC</AppName></Setting></Settings></SettingsCollection>";
const std::string kCittaEuro = "Citt\xC3\xA0 \xE2\x82\xAC";  // UTF-8

// Nothing is converted here: the caller passes appName as bytes already in the declared encoding,
// or deliberately not in it, as the refusals do.
std::string Declared(const std::string& encoding, const std::string& appName) {
  return SettingsDocumentText({"<AppName>" + appName + "</AppName>"},
                              "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>");
}

TEST(SettingsDocumentEncodingTest, EveryFamilyReadsIntoUtf8) {
  const struct {
    const char* label;
    std::string bytes;
    std::string appName;  // UTF-8
  } cases[] = {
      {"ISO-8859-15 has the euro at A4", Declared("ISO-8859-15", "Citt\xE0 \xA4"), kCittaEuro},
      {"windows-1252 has it at 80", Declared("windows-1252", "Citt\xE0 \x80 \x93"), kCittaEuro + " \xE2\x80\x9C"},
      {"a name in another case", Declared("Windows-1252", "\x80"), "\xE2\x82\xAC"},
      {"a multi-byte code page", Declared("Shift_JIS", "\x93\xFA"), "\xE6\x97\xA5"},
      {"UTF-16LE after its mark", "\xFF\xFE" + Utf16(kUtf16Document, false), kCittaEuro},
      {"UTF-16BE after its mark", "\xFE\xFF" + Utf16(kUtf16Document, true), kCittaEuro},
      {"UTF-16LE told by its first bytes", Utf16(kUtf16Document, false), kCittaEuro},
      {"UTF-16BE told by its first bytes", Utf16(kUtf16Document, true), kCittaEuro},
      {"UTF-32LE after its mark", Utf32(U"\uFEFF", false) + Utf32(kUtf32Document, false), kCittaEuro},
      {"UTF-32BE told by its first bytes", Utf32(kUtf32Document, true), kCittaEuro},
      // The bytes fix the encoding; a declaration saying otherwise is not read.
      {"a mark outranks the declaration", "\xFF\xFE" + Utf16(kUtf16SaysUtf8, false), "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const SettingContainer document = SettingContainer::LoadFromText(c.bytes);
    // An assertion, because Settings may be absent, and calling front() on an empty list is
    // undefined.
    ASSERT_TRUE(document.Settings && document.Settings->size() == 1);
    EXPECT_EQ(document.Settings->front().AppName, c.appName);
  }
}

TEST(SettingsDocumentEncodingTest, RefusalsNameTheEncoding) {
  // Starts with the two-byte mark and has an even length. Cutting one byte leaves half a code unit
  // at the end, and the offset expected for it counts the mark: of 10 bytes 9 would remain, with
  // the stray one at index 8, the full size minus 2.
  const std::string wideLittle = "\xFF\xFE" + Utf16(kUtf16Document, false);
  // Kept in a variable so that the expected offset can be looked up with find; it counts from the
  // start of the document, declaration included.
  const std::string cp1252 = Declared("windows-1252", "ok\x81");
  const struct {
    const char* label;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"a name iconv does not know", Declared("x-no-such-charset", "a"),
       "settings document encoding \"x-no-such-charset\" is not supported"},
      // iconv would take the suffix as an order to drop bad bytes.
      {"a name carrying iconv options", Declared("ISO-8859-1//IGNORE", "a"),
       "settings document encoding \"ISO-8859-1//IGNORE\" is not supported"},
      {"a byte windows-1252 leaves undefined", cp1252,
       "settings document is not valid windows-1252 at byte " + std::to_string(cp1252.find('\x81'))},
      {"a high byte in ASCII", Declared("US-ASCII", "caf\xC3\xA9"), "settings document is not valid US-ASCII at byte"},
      {"malformed UTF-8", Declared("UTF-8", "caf\xE9"), "settings document is not valid UTF-8 at byte"},
      {"UTF-16 text cut inside a code unit", wideLittle.substr(0, wideLittle.size() - 1),
       "settings document is not valid UTF-16LE at byte " + std::to_string(wideLittle.size() - 2)},
      {"a lone surrogate in UTF-16", "\xFF\xFE" + Utf16(u"<?xml version='1.0'?><a>\xDC00</a>", false),
       "settings document is not valid UTF-16LE at byte"},
      {"UTF-16 declared over one-byte text", Declared("UTF-16", "ab"), "UTF-16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      SettingContainer::LoadFromText(c.bytes);
      // Reached only if the document was read without an exception. The failure does not end the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const SettingsDocumentError& error) {
      // A search, not a comparison: some expected messages stop at "at byte" or name just the
      // encoding, which leaves the offset or the wording open.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvella::testing
