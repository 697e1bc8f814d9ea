/*
 * Pins how a whole metadata text becomes a list of records. One leading character is dropped
 * whatever it is, the rest has to be a well-formed document with a cloudMarker root and a markers
 * list in it, and each marker directly in that list gives one record. Texts that break these rules
 * end in MetadataError for both containers, while unknown content is passed over. The tests of all
 * properties and of element order read fixture files, and Reversed reorders those with pugixml,
 * apart from the serializer under test.
 */
#include "recognition/root_class_serializer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "metadata_test_text.h"
#include "recognition/metadata_error.h"

namespace orvella {
namespace {

// Has no leading character, so tests can put one ahead. Read as it is, it loses its own "<" and
// must fail, which the table of unreadable texts relies on.
const std::string kOneRecordXml = "<cloudMarker><markers><marker id=\"2D\"/></markers></cloudMarker>";

TEST(RootClassSerializerTest, ByteOrderMarkThenDocumentGivesOneRecordPerMarker) {
  // The line breaks and indentation between the elements must not produce records or disturb their
  // order.
  const std::string text = std::string(kByteOrderMark) +
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<cloudMarker>\n <markers>\n"
                           "  <marker id=\"2D\"/>\n  <marker id=\"LINK\"/>\n  <marker id=\"3D3D\"/>\n"
                           " </markers>\n</cloudMarker>\n";

  const auto markers = Read<CloudMarkerContainer>(text).Markers;
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0].Id, "2D");
  EXPECT_EQ(markers[1].Id, "LINK");
  EXPECT_EQ(markers[2].Id, "3D3D");

  // The container does not choose by kind: all three markers come back in the other record class
  // too, not just the one with the id "3D3D".
  const auto markers3D3D = Read<CloudMarkerContainer3D3D>(text).Markers;
  ASSERT_EQ(markers3D3D.size(), 3u);
  EXPECT_EQ(markers3D3D[2].Id, "3D3D");
}

TEST(RootClassSerializerTest, FirstCharacterIsDroppedWhateverItsLength) {
  // The unit dropped is one UTF-8 character, neither a byte nor a 16-bit unit, and the entries are
  // one to four bytes long. For the euro sign three bytes have to go, and for the emoji four,
  // before the text starts with "<".
  const std::vector<std::string> firstCharacters = {
      "x", "\n", "\xC3\xA9" /* e acute */, "\xE2\x82\xAC" /* euro sign */,
      std::string(kByteOrderMark), "\xF0\x9F\x98\x80" /* emoji, beyond 16 bits */};
  for (const std::string& first : firstCharacters) {
    SCOPED_TRACE(testing::PrintToString(first));
    // Members not named in the initializer keep their defaults, so the comparison also shows that
    // nothing besides the id was set.
    EXPECT_EQ(Read<CloudMarkerContainer>(first + kOneRecordXml).Markers, std::vector<Marker>{{.Id = "2D"}});
    EXPECT_EQ(Read<CloudMarkerContainer3D3D>(first + kOneRecordXml).Markers.size(), 1u);
  }
}

TEST(RootClassSerializerTest, UnreadableTextsFail) {
  const std::string bom(kByteOrderMark);
  // The rows cover a missing or malformed first character, bytes that are not UTF-8, broken
  // document structure, wrong names or namespaces, and bad references or characters. References
  // are checked even where the content is not used: one in an unknown element fails the document,
  // although such elements are otherwise ignored. An entity declared in a document type is not
  // expanded but refused. Numeric references must name a character that XML allows, which rules
  // out 0 and anything above 10FFFF, and the hexadecimal mark has to be a small x.
  const struct {
    const char* label;
    // Rows that add something to MetadataText("") place it after a root that is already closed.
    std::string text;
  } cases[] = {
      {"document at the first character", kOneRecordXml},
      {"declaration at the first character", "<?xml version=\"1.0\"?>" + kOneRecordXml},
      {"empty text", ""},
      {"only the leading character", bom},
      {"malformed first byte", "\xFF" + kOneRecordXml},
      {"truncated two-byte first character", "\xC3" + kOneRecordXml},
      {"malformed byte inside", bom + "<cloudMarker><markers><marker id=\"2\xFF\"/></markers></cloudMarker>"},
      {"unclosed elements", bom + "<cloudMarker><markers>"},
      {"two root elements", MetadataText("") + "<cloudMarker/>"},
      {"text after the root", MetadataText("") + "trailing"},
      {"another root name", bom + "<cloudMarkers><markers/></cloudMarkers>"},
      {"root in a namespace", bom + "<cloudMarker xmlns=\"urn:other\"><markers/></cloudMarker>"},
      {"prefixed root", bom + "<c:cloudMarker xmlns:c=\"urn:other\"><markers/></c:cloudMarker>"},
      {"no markers element", bom + "<cloudMarker><marker id=\"2D\"/></cloudMarker>"},
      {"markers in a namespace", bom + "<cloudMarker><markers xmlns=\"urn:x\"><marker id=\"2D\"/></markers></cloudMarker>"},
      {"bare ampersand in a text", OneMarker("<www>http://127.0.0.1/p?a=1&b=2</www>")},
      {"undefined entity", OneMarker("<facebook>&nbsp;</facebook>")},
      {"entity of a document type", bom + "<!DOCTYPE cloudMarker [<!ENTITY site \"http://127.0.0.1\">]>"
                                          "<cloudMarker><markers><marker id=\"2D\"><www>&site;</www></marker>"
                                          "</markers></cloudMarker>"},
      {"unterminated reference", OneMarker("<facebook>&amp</facebook>")},
      {"reference to no character", OneMarker("<facebook>&#0;</facebook>")},
      {"reference beyond the last character", OneMarker("<facebook>&#x110000;</facebook>")},
      {"malformed character reference", OneMarker("<facebook>&#12a;</facebook>")},
      {"upper-case hexadecimal mark", OneMarker("<facebook>&#X41;</facebook>")},
      {"bad reference in an unknown element", OneMarker("<note>&what;</note>")},
      {"bad reference in an attribute", MetadataText("<marker id=\"2D&\"/>")},
      {"less-than in an attribute", MetadataText("<marker id=\"2<D\"/>")},
      {"repeated attribute", MetadataText("<marker id=\"2D\" id=\"3D\"/>")},
      {"control character", OneMarker("<facebook>a\x01</facebook>")},
      {"noncharacter U+FFFF", OneMarker("<facebook>\xEF\xBF\xBF</facebook>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Both containers must refuse the text with the same exception type, so callers can handle a
    // bad document in one way.
    EXPECT_THROW(Read<CloudMarkerContainer>(c.text), MetadataError);
    EXPECT_THROW(Read<CloudMarkerContainer3D3D>(c.text), MetadataError);
  }
}

TEST(RootClassSerializerTest, ReferencesInTheKindAreResolved) {
  // References in an attribute are resolved like those in a text: &#51; is the digit 3, so
  // "3D&#51;D" becomes "3D3D".
  EXPECT_EQ(Read<CloudMarkerContainer>(MetadataText("<marker id=\"3D&#51;D\"/><marker id=\"&amp;\"/>")).Markers,
            (std::vector<Marker>{{.Id = "3D3D"}, {.Id = "&"}}));
}

TEST(RootClassSerializerTest, EmptyMarkersListGivesNoRecords) {
  // An empty list is a valid document with no records, whereas a document without any markers
  // element is an error.
  EXPECT_TRUE(Read<CloudMarkerContainer>(MetadataText("")).Markers.empty());
  EXPECT_TRUE(Read<CloudMarkerContainer3D3D>(MetadataText("")).Markers.empty());
}

TEST(RootClassSerializerTest, MarkerWithOnlyIdHasNothingElseSet) {
  EXPECT_EQ(Read<CloudMarkerContainer>(OneMarker("")).Markers, std::vector<Marker>{{.Id = "2D"}});
  EXPECT_EQ(Read<CloudMarkerContainer3D3D>(OneMarker("", "3D3D")).Markers, std::vector<Marker3D3D>{{.Id = "3D3D"}});
  // The id itself is optional: a bare marker still gives a record, equal to a default one.
  EXPECT_EQ(Read<CloudMarkerContainer>(MetadataText("<marker/>")).Markers, std::vector<Marker>{Marker{}});
}

TEST(RootClassSerializerTest, EveryPropertyIsReadFromItsElement) {
  // Each value listed differs from the member's empty, zero or false state, so a property that is
  // not read shows up as a difference. Designated initializers have to follow the order in which
  // the members are declared, so a new property goes in at its place here, and its element goes
  // into the fixture with the same value.
  const Marker marker{
      .Id = "2D",
      .UrlImageMarkerFileName = "http://127.0.0.1/media/targets/poster.jpg",
      .EnableVerticalMarker = true,
      .EnableCurvedVerticalMarker = true,
      .EnableCircleMarker = true,
      .EnableBVMarker = true,
      .EnableInsegnaQuivMarker = true,
      .EnableStickerMarker = true,
      .EnableVideoFollow = true,
      .DisableAudioSlideShow = true,
      .UrlZipFileName = "http://127.0.0.1/media/zip/poster.zip",
      .UrlVideoFileName = "http://127.0.0.1/media/video/poster.mp4",
      .UrlAssetBundle = "http://127.0.0.1/media/bundles/poster",
      .AssetBundleFileName = "poster.bundle",
      .AssetBundleVersion = "7",
      .ServiceUrlZipFileName = "http://127.0.0.1/media/zip/service.zip",
      .ServiceUrlVideoFileName = "http://127.0.0.1/media/video/service.mp4",
      .ServiceStatus = true,
      .Disable3DAudio = true,
      .YouTube = "http://127.0.0.1/youtube",
      .Facebook = "http://127.0.0.1/social",
      .FacebookTimerStartInteraction = 12,
      .FacebookEnableToolbar = true,
      .Coupon = "COUPON-1",
      .Www = "http://127.0.0.1/site",
      .WwwOpenNativeBrowser = true,
      .WwwTimerStartInteraction = -3,
      .WwwToolbarUp = true,
      .Call = "+39 02 1234567",
      .Info = "http://127.0.0.1/info",
      .InfoToolbarUp = true,
      .Play = "http://127.0.0.1/play",
      .PlayToolbarUp = true,
      .Pdf = "http://127.0.0.1/leaflet.pdf",
      .PdfToolbarUp = true,
  };
  const std::string bom(kByteOrderMark);
  // The mark goes ahead because the serializer drops the first character; without it the fixture
  // would lose one of its own.
  EXPECT_EQ(Read<CloudMarkerContainer>(bom + FixtureXml("marker_all_fields.xml")).Markers,
            std::vector<Marker>{marker});

  // This record has two asset bundles, each with its own file name and version. Its timers of
  // 40000 and -70000 lie outside the 16-bit range, so they also prove that the wider integers are
  // read in full.
  const Marker3D3D marker3D3D{
      .Id = "3D3D",
      .UrlImageMarkerFileName = "http://127.0.0.1/media/targets/shop.jpg",
      .EnableVideoFollow = true,
      .UrlZipFileName = "http://127.0.0.1/media/zip/shop.zip",
      .UrlVideoFileName = "http://127.0.0.1/media/video/shop.mp4",
      .UrlAssetBundle1 = "http://127.0.0.1/media/bundles/day",
      .UrlAssetBundle2 = "http://127.0.0.1/media/bundles/night",
      .AssetBundleFileName1 = "day.bundle",
      .AssetBundleVersion1 = "3",
      .AssetBundleFileName2 = "night.bundle",
      .AssetBundleVersion2 = "4",
      .Disable3DAudio = true,
      .YouTube = "http://127.0.0.1/youtube",
      .Facebook = "http://127.0.0.1/social",
      .FacebookTimerStartInteraction = 40000,
      .FacebookToolbarUp = true,
      .Coupon = "COUPON-2",
      .Www = "http://127.0.0.1/site",
      .WwwTimerStartInteraction = -70000,
      .WwwEnableToolbar = true,
      .Call = "+39 06 7654321",
      .Info = "http://127.0.0.1/info",
      .InfoEnableToolbar = true,
      .Play = "http://127.0.0.1/play",
      .PlayEnableToolbar = true,
      .Pdf = "http://127.0.0.1/menu.pdf",
      .PdfEnableToolbar = true,
  };
  EXPECT_EQ(Read<CloudMarkerContainer3D3D>(bom + FixtureXml("marker_3d3d_all_fields.xml")).Markers,
            std::vector<Marker3D3D>{marker3D3D});
}

// The fixture with the children of every "marker" in reverse order.
std::string Reversed(const std::string& xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml.c_str()));
  for (pugi::xml_node marker : document.child("cloudMarker").child("markers").children("marker")) {
    // The nodes are collected first, because moving them changes the sibling chain that the
    // iterators walk. A pugixml node is only a handle into the document, so the copies stay usable
    // after a move.
    std::vector<pugi::xml_node> children(marker.begin(), marker.end());
    // Moving each child to the front in its old order reverses them: a b c stays so after a,
    // becomes b a c after b and c b a after c.
    for (pugi::xml_node child : children) marker.prepend_move(child);
  }
  std::ostringstream out;
  // Saving lays the document out anew, so the whitespace between elements may differ from the
  // fixture as well as the order.
  document.save(out);
  return out.str();
}

TEST(RootClassSerializerTest, ElementOrderDoesNotMatter) {
  const std::string bom(kByteOrderMark);
  const std::string xml = FixtureXml("marker_all_fields.xml");
  const std::string reversed = Reversed(xml);
  // These two checks prove that the order really changed. Without them a Reversed that did nothing
  // would let the comparison below pass.
  ASSERT_NE(reversed.find("<pdfToolbarUp>"), std::string::npos);
  EXPECT_LT(reversed.find("<pdfToolbarUp>"), reversed.find("<urlImageMarkerFileName>"));
  EXPECT_EQ(Read<CloudMarkerContainer>(bom + reversed), Read<CloudMarkerContainer>(bom + xml));

  const std::string xml3D3D = FixtureXml("marker_3d3d_all_fields.xml");
  EXPECT_EQ(Read<CloudMarkerContainer3D3D>(bom + Reversed(xml3D3D)), Read<CloudMarkerContainer3D3D>(bom + xml3D3D));
}

TEST(RootClassSerializerTest, UnknownElementsAndAttributesAreIgnored) {
  // Each oddity would show in the result if it were read. The text holds an element that only
  // Marker3D3D knows, a name in the wrong case, a second www, two elements in another namespace, a
  // marker inside a marker and a second markers list. The foreign disable3DAudio holds "maybe",
  // which is no valid flag, so matching it without regard to its namespace would fail the whole
  // document.
  const std::string text = std::string(kByteOrderMark) +
                           "<cloudMarker version=\"2\"><header>x</header>"
                           "<markers count=\"1\"><note>n</note>"
                           "<marker id=\"3D\" owner=\"me\">"
                           "<colour>red</colour>"
                           "<urlAssetBundle1>two-model only</urlAssetBundle1>"
                           "<Facebook>wrong case</Facebook>"
                           "<www target=\"_blank\">http://127.0.0.1/first</www>"
                           "<www>http://127.0.0.1/second</www>"
                           "<o:call xmlns:o=\"urn:other\">123</o:call>"
                           "<disable3DAudio xmlns=\"urn:other\">maybe</disable3DAudio>"
                           "<marker id=\"nested\"/>"
                           "</marker></markers><markers><marker id=\"second list\"/></markers></cloudMarker>";
  // One record remains, with the id and the first www: a repeated element neither replaces the
  // earlier value nor raises an error, and just the first markers list counts.
  EXPECT_EQ(Read<CloudMarkerContainer>(text).Markers,
            (std::vector<Marker>{{.Id = "3D", .Www = "http://127.0.0.1/first"}}));
}

}  // namespace
}  // namespace orvella
