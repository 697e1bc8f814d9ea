/*
 * Feeds the recognition controller simulated search results and errors and checks what it passes
 * on. A result's metadata is read into marker records, and each record's id picks the branch:
 * values are copied into the presenter and menus, the record is connected, and the image is
 * tracked under the branch's template, journalled as "clear" and "enable". Fields keep their
 * values between results, and the last video address is kept in the preferences, so the order of
 * Recognise() calls within a test matters. The last part covers the error panel and the network
 * check that closes it.
 */
#include "recognition/cloud_reco_event_handler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "metadata_test_text.h"
#include "tests/recognition/cloud_reco_test_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// Each address and timer has its own value, so a copy that lands in the wrong field shows up: the
// timers are 3 and 5, and the ordinary and service addresses differ. The flags use both spellings
// of true, "true" and "1". Elements such as the circle flag are left out on purpose, to show what
// an absent one becomes.
const std::string kVideoRecord =
    "<urlImageMarkerFileName>http://cdn/poster.png</urlImageMarkerFileName>"
    "<enableVerticalShield>true</enableVerticalShield><enableAlphaMarker>1</enableAlphaMarker>"
    "<enableVideoFollow>false</enableVideoFollow><enableFullScreen>true</enableFullScreen>"
    "<urlZipFileName>http://cdn/a.zip</urlZipFileName><urlVideoFileName>http://cdn/a.mp4</urlVideoFileName>"
    "<serviceUrlZipFileName>http://cdn/service.zip</serviceUrlZipFileName>"
    "<serviceUrlVideoFileName>http://cdn/service.mp4</serviceUrlVideoFileName>"
    "<facebookTimerStartInteraction>3</facebookTimerStartInteraction>"
    "<www>http://shop</www><wwwTimerStartInteraction>5</wwwTimerStartInteraction>"
    "<call>+39 02 1234</call><info>http://info</info><infoToolbarUp>true</infoToolbarUp>";

// A record with nothing but the video address, for tests where every other value may be absent.
std::string VideoTarget(const std::string& video) {
  return OneMarker("<urlVideoFileName>" + video + "</urlVideoFileName>");
}

// The parameter says whether the camera's ready event comes with a target finder.
class CloudRecoStartUp : public CloudRecoScene, public ::testing::WithParamInterface<bool> {};

TEST_P(CloudRecoStartUp, EitherReadyFormLogsReadinessAndTracks) {
  // Has to be set before Start(), because the ready event is raised while the scene starts.
  camera.readyWithTargetFinder = GetParam();
  Start();
  EXPECT_TRUE(logged("Cloud Reco initialized successfully."));
  Recognise("poster", VideoTarget("v.mp4"));
  // Compares the journal from its beginning: "start" comes from the start-up, "clear" and "enable"
  // from the result. Later tests mark the journal first and see only the last two.
  EXPECT_EQ(arJournal(), (Texts{"start", "clear", "enable VideoTemplate poster"}));
  EXPECT_EQ(video->m_srcVideo->url(), "v.mp4");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFinder, CloudRecoStartUp, ::testing::Bool());

class CloudRecoResults : public CloudRecoScene {
 protected:
  // Recognition is already running when a test body begins, so its "start" entry lies before any
  // mark the test takes.
  void SetUp() override { Start(); }
};

// Missing metadata is a different case from metadata that cannot be read. The name and id are
// logged first, then the result is dropped before any presenter or menu is touched, so their
// fields are still empty.
TEST_F(CloudRecoResults, AResultWithoutMetadataIsLoggedAndNotTracked) {
  const std::size_t mark = arMark();
  Recognise("poster", std::nullopt);
  EXPECT_TRUE(logged("TARGETNAME: poster"));
  EXPECT_TRUE(logged("UNIQUETARGETID: uid-poster"));
  EXPECT_TRUE(logged("Target metadata not available."));
  EXPECT_TRUE(arSince(mark).empty());
  EXPECT_EQ(video->record(), nullptr);
  EXPECT_EQ(videoMenu->connectedRecord(), nullptr);
  EXPECT_EQ(video->TargetName, "");
}

TEST_F(CloudRecoResults, AVideoTargetFillsThePresenterTheMenusAndIsTrackedUnderTheVideoTemplate) {
  const std::size_t mark = arMark();
  Recognise("poster", OneMarker(kVideoRecord));

  // A video target is announced to three parties: the presenter, the video menu and the camera
  // menu. A model target leaves the video menu out.
  for (const std::string* name : {&video->TargetName, &videoMenu->TargetName, &cameraMenu->TargetName})
    EXPECT_EQ(*name, "poster");
  for (const std::string* id : {&video->UniqueTargetId, &videoMenu->UniqueTargetId, &cameraMenu->UniqueTargetId})
    EXPECT_EQ(*id, "uid-poster");
  EXPECT_EQ(video->URLImageMarkerFilename, "http://cdn/poster.png");
  EXPECT_TRUE(video->EnableVerticalShield);
  EXPECT_TRUE(video->EnableAlphaMarker);
  // The record has no circle element, and an absent flag is read as false.
  EXPECT_FALSE(video->EnableCircleMarker);
  EXPECT_FALSE(video->EnableVideoFollow);
  EXPECT_TRUE(video->EnableFullScreen);
  EXPECT_EQ(video->myFBStartTimerInteraction, 3);
  EXPECT_EQ(video->myWWWStartTimerInteraction, 5);
  EXPECT_EQ(videoMenu->callPhoneNumber, "+39 02 1234");
  // Links get the suffix "#inApp" as they are copied, while the phone number above is copied
  // unchanged.
  EXPECT_EQ(videoMenu->infoLink, "http://info#inApp");
  EXPECT_TRUE(videoMenu->infoToolbarUp);

  ASSERT_NE(video->record(), nullptr);
  EXPECT_EQ(video->record()->UrlVideoFileName, "http://cdn/a.mp4");
  // Compares pointers: the menu and the presenter share one record and do not hold separate
  // copies.
  EXPECT_EQ(videoMenu->connectedRecord(), video->record());
  EXPECT_EQ(video->m_srcVideo->url(), "http://cdn/a.mp4");
  // This is the first video, so there is no earlier address to hand over; its own address is
  // stored for the next video target.
  EXPECT_EQ(previousVideoAddress(), "");
  EXPECT_EQ(pref("PREVIOUSVIDEO2D"), "http://cdn/a.mp4");
  EXPECT_EQ(arSince(mark), (Texts{"clear", "enable VideoTemplate poster"}));
}

// The two records differ only in serviceStatus. The preference has to hold the address that was
// really chosen, because the next video target receives it as the previous video.
TEST_F(CloudRecoResults, ServiceStatusPicksTheServiceAddresses) {
  const struct {
    const char* status;
    const char* zip;
    const char* video;
  } cases[] = {{"false", "http://cdn/a.zip", "http://cdn/a.mp4"},
               {"true", "http://cdn/service.zip", "http://cdn/service.mp4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    Recognise("poster", OneMarker(kVideoRecord + "<serviceStatus>" + c.status + "</serviceStatus>"));
    EXPECT_EQ(video->URLZipFilename, c.zip);
    EXPECT_EQ(video->m_srcVideo->url(), c.video);
    EXPECT_EQ(pref("PREVIOUSVIDEO2D"), c.video);
  }
}

TEST_F(CloudRecoResults, TheVideoPlayedBeforeIsHandedToTheNextVideoTarget) {
  Recognise("first", VideoTarget("http://cdn/first.mp4"));
  Recognise("second", VideoTarget("http://cdn/second.mp4"));
  EXPECT_EQ(video->m_srcVideo->url(), "http://cdn/second.mp4");
  EXPECT_EQ(previousVideoAddress(), "http://cdn/first.mp4");

  // A video left by a download takes the place of the previous one, once.
  host.world().prefs().Write("PREVIOUSVIDEO2DDOWNLOAD", "http://cdn/downloaded.mp4");
  // The preference holds second.mp4 at this point, but the download address wins and its key is
  // emptied. The video after this one would again be handed the ordinary address, third.mp4.
  Recognise("third", VideoTarget("http://cdn/third.mp4"));
  EXPECT_EQ(previousVideoAddress(), "http://cdn/downloaded.mp4");
  EXPECT_EQ(pref("PREVIOUSVIDEO2DDOWNLOAD"), "");
  EXPECT_EQ(pref("PREVIOUSVIDEO2D"), "http://cdn/third.mp4");
}

// The video target before it fills the fields, so that values a link target leaves alone can be
// told from those it sets. The timers, the names and the connected record are replaced; the shape
// flags, the full screen flag and the zip address are not.
TEST_F(CloudRecoResults, ALinkTargetPlaysNoVideoAndLeavesTheVideoValuesAlone) {
  Recognise("poster", OneMarker(kVideoRecord));
  const std::size_t mark = arMark();
  Recognise("sign", OneMarker("<enableCircleMarker>true</enableCircleMarker><urlZipFileName>http://cdn/link.zip"
                              "</urlZipFileName><enableFullScreen>false</enableFullScreen>"
                              "<wwwTimerStartInteraction>9</wwwTimerStartInteraction>",
                              "LINK"));
  EXPECT_EQ(video->m_srcVideo->url(), "http://cdn/a.mp4") << "a link target plays nothing";
  // The stored address is emptied as well, so a.mp4 is not passed on as the previous video of a
  // later target.
  EXPECT_EQ(pref("PREVIOUSVIDEO2D"), "");
  EXPECT_EQ(video->record()->Id, "LINK");
  EXPECT_EQ(videoMenu->TargetName, "sign");
  EXPECT_EQ(video->myWWWStartTimerInteraction, 9);
  // The link record says true here and false for full screen, the opposite of the values left by
  // the video target, so a copy of either would be noticed.
  EXPECT_FALSE(video->EnableCircleMarker);
  EXPECT_TRUE(video->EnableFullScreen);
  EXPECT_EQ(video->URLZipFilename, "http://cdn/a.zip");
  EXPECT_EQ(arSince(mark), (Texts{"clear", "enable VideoTemplate sign"}));
}

// An element can be in three states. One with text replaces the field, an empty one leaves the
// field alone, and an absent one overwrites it: a link becomes the bare suffix and a text becomes
// empty.
TEST_F(CloudRecoResults, LinksCarryInAppUnlessEmptyAndTextsCopyUnlessEmpty) {
  // The information link and the phone number, which nothing rewrites later.
  const struct {
    const char* children;
    const char* infoLink;
    const char* callPhoneNumber;
  } cases[] = {
      {"<info>http://new</info><call>222</call>", "http://new#inApp", "222"},
      {"<info></info><call/>", "http://old#inApp", "111"},  // empty: the previous target's values stay
      {"", "#inApp", ""},                                  // absent is not empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    // Gives both fields known old values before each case; without it the empty row would inherit
    // whatever the row before had left.
    Recognise("previous", OneMarker("<info>http://old</info><call>111</call>"));
    Recognise("poster", OneMarker(c.children));
    EXPECT_EQ(videoMenu->infoLink, c.infoLink);
    EXPECT_EQ(videoMenu->callPhoneNumber, c.callPhoneNumber);
  }
}

// A link that was never given is therefore not an empty string in the menu or the model presenter.
// Code that asks whether a target has such a link has to compare with "#inApp".
TEST_F(CloudRecoResults, AMissingSocialLinkLeavesInAppAlone) {
  Recognise("poster", OneMarker("<www>http://shop</www>"));
  EXPECT_EQ(videoMenu->facebookLink, "#inApp");
  Recognise("model", OneMarker("", "3D"));
  EXPECT_EQ(model->facebookLink, "#inApp");
  EXPECT_EQ(model->pdfLinkITA, "#inApp");
}

// The target before it is a video, so the controller has something to end. The model record then
// sets each kind of value once: bundle address, name and version, flags, a timer, links and a
// phone number.
TEST_F(CloudRecoResults, AModelTargetEndsTheRunningVideoBeforeItsPresenterIsConnected) {
  Recognise("poster", VideoTarget("v.mp4"));
  VideoFollowing();
  const std::size_t mark = arMark();
  Recognise("statue", OneMarker("<urlAssetBundle>http://cdn.invalid/bundles</urlAssetBundle>"
                                "<assetBundleFileName>statue</assetBundleFileName>"
                                "<assetBundleVersion>7</assetBundleVersion>"
                                "<enable3DRotation>false</enable3DRotation><enable3DFXButton>true</enable3DFXButton>"
                                "<disable3DAudio>true</disable3DAudio><facebook>http://fb</facebook>"
                                "<facebookTimerStartInteraction>4</facebookTimerStartInteraction>"
                                "<pdf/><play>http://audio</play><playToolbarUp>true</playToolbarUp>"
                                "<call>333</call>",
                                "3D"));
  EXPECT_TRUE(videoCancelled());
  EXPECT_EQ(model->TargetName, "statue");
  EXPECT_EQ(cameraMenu->UniqueTargetId, "uid-statue");
  EXPECT_EQ(videoMenu->TargetName, "poster") << "the video menu only hears of video and link targets";
  EXPECT_EQ(model->URLAssetBundle, "http://cdn.invalid/bundles");
  EXPECT_EQ(model->AssetFileName, "statue");
  EXPECT_EQ(model->Version, 7);
  EXPECT_FALSE(model->enable3DRotation);
  EXPECT_TRUE(model->enable3DFXButton);
  EXPECT_TRUE(model->disable3DAudio);
  EXPECT_EQ(model->myFBStartTimerInteraction, 4);
  // The field was empty before this target. Had the pdf element been absent instead of empty, it
  // would now hold "#inApp".
  EXPECT_EQ(model->pdfLinkITA, "") << "an empty link leaves the field as it was";
  EXPECT_TRUE(model->playToolbarUp);
  EXPECT_EQ(model->callPhoneNumber, "333");
  ASSERT_NE(model->myButtons, nullptr);
  // The first "clear" and "start" below belong to that restart; the second "clear" and the
  // "enable" are the usual pair for tracking the image.
  EXPECT_EQ(model->myButtons->AssetBundleFileName, "statue");
  // The presenter restarts recognition as its download starts.
  EXPECT_EQ(arSince(mark), (Texts{"clear", "start", "clear", "enable ModelTemplate statue"}));

  // The video slot is now empty: the next model target cancels nothing.
  VideoFollowing();
  // The scene is put into follow mode again, but no video target came in between, so there is
  // nothing for the controller to cancel.
  Recognise("statue", OneMarker("", "3DPACK"));
  EXPECT_FALSE(videoCancelled());
  Recognise("poster", VideoTarget("v.mp4"));
  // The video target just before fills the slot again, and a two-model target ends the video as a
  // single-model one does.
  Recognise("statue", OneMarker("", "3D3D"));
  EXPECT_TRUE(videoCancelled());
}

class CloudRecoWithoutCancelButton : public CloudRecoScene {
 protected:
  // Builds the scene without the button that cancels the video, which leaves the controller no way
  // to end it.
  void SetUp() override { Start(false); }
};

// Two model targets in a row show that neither the first nor a repeat cancels the video. The
// missing button does not hold up the rest: the model presenter is still connected.
TEST_F(CloudRecoWithoutCancelButton, AModelTargetLeavesTheVideoAlone) {
  Recognise("poster", VideoTarget("v.mp4"));
  VideoFollowing();
  Recognise("statue", OneMarker("", "3D"));
  Recognise("statue", OneMarker("", "3D"));
  EXPECT_FALSE(videoCancelled());
  EXPECT_NE(model->myButtons, nullptr);
}

// Kinds are matched with their case, so "2d" is not "2D". Such a result still clears the tracked
// images, but the chosen template stays what it was: none at first, so no "enable" follows, and
// the model template after a 3D target.
TEST_F(CloudRecoResults, AnUnknownKindConnectsNothingAndTracksUnderThePreviousTemplate) {
  Recognise("first", OneMarker("", "2d"));
  EXPECT_EQ(arJournal(), (Texts{"start", "clear"})) << "no template has been chosen yet";

  Recognise("statue", OneMarker("", "3D"));
  const std::size_t mark = arMark();
  Recognise("poster", OneMarker("<urlVideoFileName>v.mp4</urlVideoFileName>", "2d"));
  EXPECT_EQ(arSince(mark), (Texts{"clear", "enable ModelTemplate poster"}));
  EXPECT_EQ(video->record(), nullptr);
  // The address and name in the record were not copied anywhere; the model presenter and the
  // camera menu still name the 3D target before it.
  EXPECT_EQ(video->TargetName, "");
  EXPECT_EQ(model->TargetName, "statue");
  EXPECT_EQ(cameraMenu->TargetName, "statue");
}

// The rows take in both ends of the 16-bit range, -32768 and 32767, and a number with a plus sign
// and spaces around it.
TEST_F(CloudRecoResults, VersionsAreSixteenBitDecimalsAndEmptyKeepsThePrevious) {
  const struct {
    const char* element;
    int version;
  } cases[] = {
      {"<assetBundleVersion>12</assetBundleVersion>", 12},
      {"<assetBundleVersion>-32768</assetBundleVersion>", -32768},
      {"<assetBundleVersion> +32767 </assetBundleVersion>", 32767},
      {"<assetBundleVersion></assetBundleVersion>", 5},  // the previous target's
      {"", 0},                                           // absent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    // Sets version 5 before each case. That separates the last two rows: an empty element keeps
    // the 5, an absent one sets 0.
    Recognise("previous", OneMarker("<assetBundleVersion>5</assetBundleVersion>", "3D"));
    Recognise("statue", OneMarker(c.element, "3D"));
    EXPECT_EQ(model->Version, c.version);
  }
}

// The model branch works in a fixed order: end the video, copy the bundle address, read the
// version, then copy the links, connect the buttons and track. A version that cannot be read stops
// it there, with nothing undone. 40000 is a whole number but lies above 32767, the 16-bit maximum.
TEST_F(CloudRecoResults, ABadVersionStopsTheBranchKeepingWhatWasCopied) {
  for (const char* version : {"abc", "40000", "1.5"}) {
    SCOPED_TRACE(version);
    Recognise("poster", VideoTarget("v.mp4"));
    // Cleared in each round, so that a null pointer below means this very result connected
    // nothing.
    model->myButtons.reset();
    VideoFollowing();
    // Taken after the video target, whose own "clear" and "enable" would otherwise break the check
    // for an empty journal.
    const std::size_t mark = arMark();
    // The version text is part of the address too, so each round expects an address that no
    // earlier round can have left behind.
    Recognise("statue", OneMarker(std::string("<urlAssetBundle>http://cdn/") + version + "</urlAssetBundle>"
                                      "<assetBundleVersion>" + version + "</assetBundleVersion>"
                                      "<www>http://shop</www>",
                                  "3D"));
    EXPECT_TRUE(logged(std::string("asset bundle version is not a 16-bit decimal integer: \"") + version + "\""));
    EXPECT_EQ(model->URLAssetBundle, std::string("http://cdn/") + version) << "copied before the version";
    EXPECT_EQ(model->wwwLink, "") << "copied after the version";
    EXPECT_EQ(model->myButtons, nullptr);
    EXPECT_TRUE(videoCancelled()) << "the video ended before the copies";
    // Neither the restart by the presenter nor the tracking was reached.
    EXPECT_TRUE(arSince(mark).empty());
  }
}

// The three texts fail at different depths: the first is not XML, the second lacks the markers
// element, and the third is well formed but holds a timer above 32767. In each case the failure
// ends in one log line and no image is tracked.
TEST_F(CloudRecoResults, UnreadableMetadataIsLoggedAndNotTracked) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not a document", "xnot xml at all"},
      {"no markers element", std::string(kByteOrderMark) + "<cloudMarker/>"},
      {"a timer beyond 16 bits", OneMarker("<wwwTimerStartInteraction>40000</wwwTimerStartInteraction>", "3D3D")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t mark = arMark();
    Recognise("poster", c.text);
    EXPECT_TRUE(arSince(mark).empty());
    // rfind() with position 0 can match only at the start of the line, so this tests the prefix;
    // the rest of the line depends on the failure.
    EXPECT_EQ(host.world().log().Lines().back().rfind("Cloud recognition listener failed: ", 0), 0u);
  }
  EXPECT_EQ(video->record(), nullptr);
  EXPECT_EQ(modelPair->myButtons, nullptr);

  const std::size_t mark = arMark();
  // A marker list with no entries can be read and simply yields no records. Clearing and tracking
  // happen once per record, so none takes place here.
  Recognise("poster", MetadataText(""));
  EXPECT_TRUE(arSince(mark).empty()) << "no record, nothing tracked";
}

// The numbered elements, such as urlAssetBundle1 and assetBundleVersion2, belong to the two-model
// record alone. The two halves have different addresses, names and versions, so a mix-up between
// them would show.
TEST_F(CloudRecoResults, ATwoModelTargetReadsTheTextAgainWithTheTwoModelRecord) {
  Recognise("poster", VideoTarget("v.mp4"));
  VideoFollowing();
  const std::size_t mark = arMark();
  Recognise("castle", OneMarker("<urlAssetBundle1>http://cdn.invalid/day</urlAssetBundle1>"
                                "<urlAssetBundle2>http://cdn.invalid/night</urlAssetBundle2>"
                                "<assetBundleFileName1>castle_day</assetBundleFileName1>"
                                "<assetBundleVersion1>3</assetBundleVersion1>"
                                "<assetBundleFileName2>castle_night</assetBundleFileName2>"
                                "<assetBundleVersion2>4</assetBundleVersion2>"
                                "<enable3DRotation>false</enable3DRotation><disable3DAudio>true</disable3DAudio>"
                                "<wwwTimerStartInteraction>6</wwwTimerStartInteraction>"
                                "<www>http://castle</www><info>http://info</info>",
                                "3D3D"));
  EXPECT_TRUE(videoCancelled());
  EXPECT_EQ(modelPair->TargetName, "castle");
  EXPECT_EQ(modelPair->URLAssetBundle1, "http://cdn.invalid/day");
  EXPECT_EQ(modelPair->URLAssetBundle2, "http://cdn.invalid/night");
  EXPECT_EQ(modelPair->AssetFileName1, "castle_day");
  EXPECT_EQ(modelPair->Version1, 3);
  EXPECT_EQ(modelPair->AssetFileName2, "castle_night");
  EXPECT_EQ(modelPair->Version2, 4);
  EXPECT_FALSE(modelPair->enable3DRotation);
  EXPECT_TRUE(modelPair->disable3DAudio);
  EXPECT_EQ(modelPair->myWWWStartTimerInteraction, 6);
  ASSERT_NE(modelPair->myButtons, nullptr);
  EXPECT_EQ(modelPair->myButtons->AssetBundleFileName2, "castle_night");
  // The presenter for single models is not connected, although both kinds load asset bundles.
  EXPECT_EQ(model->myButtons, nullptr);
  // The same four entries as for a single model: the restart by the presenter, then the pair that
  // tracks the image.
  EXPECT_EQ(arSince(mark), (Texts{"clear", "start", "clear", "enable ModelPairTemplate castle"}));

  // A bad second version keeps the first model's values and connects nothing.
  modelPair->myButtons.reset();
  Recognise("castle", OneMarker("<assetBundleVersion1>8</assetBundleVersion1>"
                                "<assetBundleVersion2>night</assetBundleVersion2>",
                                "3D3D"));
  // The first version is copied before the second is read, so it has moved from 3 to 8 while the
  // second still holds the 4 of the earlier target.
  EXPECT_EQ(modelPair->Version1, 8);
  EXPECT_EQ(modelPair->Version2, 4);
  EXPECT_EQ(modelPair->myButtons, nullptr);
}

// One record shows the link rules side by side: the empty www element leaves its field as it was,
// while the absent facebook element sets the bare suffix. The flag is given as "1", which counts
// as true.
TEST_F(CloudRecoResults, APackTargetGetsItsBundleAudioFlagAndLinks) {
  Recognise("box", OneMarker("<urlAssetBundle>http://cdn.invalid/box</urlAssetBundle>"
                             "<assetBundleFileName>box</assetBundleFileName><assetBundleVersion>2</assetBundleVersion>"
                             "<disable3DAudio>1</disable3DAudio><www/><call>444</call>",
                             "3DPACK"));
  EXPECT_EQ(pack->TargetName, "box");
  EXPECT_EQ(pack->URLAssetBundle, "http://cdn.invalid/box");
  EXPECT_EQ(pack->AssetFileName, "box");
  EXPECT_EQ(pack->Version, 2);
  EXPECT_TRUE(pack->disable3DAudio);
  EXPECT_EQ(pack->callPhoneNumber, "444");
  EXPECT_EQ(pack->wwwLink, "");
  EXPECT_EQ(pack->facebookLink, "#inApp");
  ASSERT_NE(pack->myButtons, nullptr);
  EXPECT_EQ(arJournal().back(), "enable PackTemplate box");
}

// The pictures' zip address is copied as written. The facebook element is there to show that this
// branch ignores links: the video menu's field is still empty and has not even received the
// suffix.
TEST_F(CloudRecoResults, ASlideShowTargetGetsItsPicturesAndShapes) {
  VideoFollowing();
  Recognise("album", OneMarker("<enableVerticalMarker>true</enableVerticalMarker>"
                               "<enableImageFollow>false</enableImageFollow>"
                               "<urlZipFileName>http://cdn/summer.zip</urlZipFileName>"
                               "<facebook>http://fb</facebook>",
                               "SLIDESHOW"));
  EXPECT_EQ(slides->TargetName, "album");
  EXPECT_EQ(cameraMenu->TargetName, "album");
  EXPECT_TRUE(slides->EnableVerticalMarker);
  EXPECT_FALSE(slides->EnableImageFollow);
  EXPECT_EQ(slides->URLZipFilename, "http://cdn/summer.zip");
  // This field is optional and tells absent from empty, unlike the link and text fields, which are
  // plain strings.
  EXPECT_EQ(slides->URLImageMarkerFilename, std::nullopt) << "copied absent as it is";
  EXPECT_EQ(videoMenu->facebookLink, "") << "slideshows have no links";
  ASSERT_NE(slides->connectedRecord(), nullptr);
  EXPECT_FALSE(videoCancelled());
  EXPECT_EQ(arJournal().back(), "enable SlideShowTemplate album");
}

// The result changes the template under which the image is tracked and nothing else. The camera
// menu still names the poster, the player keeps v.mp4 although the record names another video, and
// the running video is not cancelled.
TEST_F(CloudRecoResults, AVideoModelTargetOnlyChoosesItsTemplate) {
  Recognise("poster", VideoTarget("v.mp4"));
  VideoFollowing();
  const std::size_t mark = arMark();
  Recognise("mixed", OneMarker("<urlVideoFileName>other.mp4</urlVideoFileName>", "2D3D"));
  EXPECT_EQ(arSince(mark), (Texts{"clear", "enable VideoModelTemplate mixed"}));
  EXPECT_EQ(cameraMenu->TargetName, "poster");
  EXPECT_EQ(video->m_srcVideo->url(), "v.mp4");
  EXPECT_FALSE(videoCancelled());
}

// The three records make eight journal entries: four for the model (restart, then tracking), two
// for the unknown kind, which tracks again under the model template, and two for the slide show.
// Each "clear" drops the image enabled just before, so the last record decides the template, while
// the model presenter keeps the values it was given.
TEST_F(CloudRecoResults, EveryRecordIsHandledInOrderAndTheLastTemplateWins) {
  const std::size_t mark = arMark();
  Recognise("both", MetadataText("<marker id=\"3D\"><assetBundleFileName>m</assetBundleFileName></marker>"
                                 "<marker id=\"unknown\"/>"
                                 "<marker id=\"SLIDESHOW\"><urlZipFileName>s.zip</urlZipFileName></marker>"));
  EXPECT_EQ(arSince(mark), (Texts{"clear", "start", "clear", "enable ModelTemplate both", "clear",
                                  "enable ModelTemplate both", "clear", "enable SlideShowTemplate both"}));
  EXPECT_EQ(model->AssetFileName, "m");
  EXPECT_EQ(slides->URLZipFilename, "s.zip");
}

// The model's record is two results old when it is read, the video's one. A presenter must be able
// to use its record for as long as it is connected, so the record has to outlive the handling of
// its result.
TEST_F(CloudRecoResults, PresentersKeepTheirRecordsAfterLaterResults) {
  Recognise("statue", OneMarker("<assetBundleFileName>statue</assetBundleFileName>", "3D"));
  Recognise("poster", VideoTarget("v.mp4"));
  Recognise("album", OneMarker("", "SLIDESHOW"));
  ASSERT_NE(model->myButtons, nullptr);
  EXPECT_EQ(model->myButtons->AssetBundleFileName, "statue");
  EXPECT_EQ(video->record()->UrlVideoFileName, "v.mp4");
}

// Recognition errors and the error panel.

struct ErrorRow {
  // Which of the two types is held decides how the test raises the error: at start-up or while
  // recognition runs.
  std::variant<InitError, UpdateError> error;
  // Whether the panel opens, showing the name of the code.
  bool panel;
  // Whether the repeated CheckNetwork call is scheduled, which closes the panel once there is a
  // network.
  bool networkCheck;
};

// GoogleTest finds this overload by its name and the type of the argument, and prints the code
// instead of the raw bytes of the row when a case is listed or fails.
void PrintTo(const ErrorRow& row, std::ostream* os) {
  std::visit([os](auto code) { *os << CodeName(code); }, row.error);
}

class CloudRecoErrors : public CloudRecoScene, public ::testing::WithParamInterface<ErrorRow> {};

// Each error is logged, also those that never reach the user. The panel and the network check
// depend on the row.
TEST_P(CloudRecoErrors, EachErrorIsLoggedAndShownOrNotAsItsTableSays) {
  const ErrorRow& row = GetParam();
  std::string name;
  std::string logLine;
  if (const InitError* init = std::get_if<InitError>(&row.error)) {
    name = CodeName(*init);
    logLine = "Cloud Reco initialization error: " + name;
    // Has to be in place before Start(), since initialisation happens there. An update error is
    // the reverse case: the scene must already be running when it is raised.
    camera.initError = *init;
    Start();
  } else {
    const UpdateError update = std::get<UpdateError>(row.error);
    name = CodeName(update);
    logLine = "Cloud Reco update error: " + name;
    Start();
    camera.HappenUpdateError(update);
  }
  SCOPED_TRACE(name);
  EXPECT_TRUE(logged(logLine));
  EXPECT_EQ(errorPanel->activeFlag(), row.panel);
  // When the panel stays closed its text is not touched either.
  EXPECT_EQ(errorText->text(), row.panel ? name : "");
  EXPECT_EQ(controller->HasPendingCall("CheckNetwork"), row.networkCheck);
  if (row.networkCheck) {
    // The simulated phone has a network unless a test takes it away, so the first check already
    // closes the panel and ends the repeated call.
    host.Advance(0.2);  // the first check comes after 0.1 s and finds the network
    EXPECT_FALSE(errorPanel->activeFlag());
    EXPECT_FALSE(controller->HasPendingCall("CheckNetwork"));
  }
}

// The network check goes only with errors that also open the panel. ServiceNotAvailable stands in
// both groups and differs: as an update error it starts the check, as an initialisation error it
// does not. DeviceDatabase and BadFrameQuality are only logged.
INSTANTIATE_TEST_SUITE_P(
    InitAndUpdateErrors, CloudRecoErrors,
    ::testing::Values(ErrorRow{InitError::NoNetworkConnection, true, true},
                      ErrorRow{InitError::ServiceNotAvailable, true, false},
                      ErrorRow{InitError::DeviceDatabase, false, false},
                      ErrorRow{UpdateError::RequestTimeout, true, true},
                      ErrorRow{UpdateError::TimestampOutOfRange, true, false},
                      ErrorRow{UpdateError::UpdateSdk, true, false},
                      ErrorRow{UpdateError::BadFrameQuality, false, false},
                      ErrorRow{UpdateError::ServiceNotAvailable, true, true},
                      ErrorRow{UpdateError::NoNetworkConnection, true, true},
                      ErrorRow{UpdateError::ProjectSuspended, true, false},
                      ErrorRow{UpdateError::AuthorizationFailed, true, false}));

class CloudRecoErrorPanel : public CloudRecoScene {
 protected:
  // Starts recognition without an error, so each test begins with a closed panel and no check
  // pending.
  void SetUp() override { Start(); }
};

TEST_F(CloudRecoErrorPanel, AnOfflineErrorClosesWithinTenSecondsOfTheNetworkComingBack) {
  host.device().SetReachability(Reachability::None);
  // Moves the holder away first, so that the check for x = 0 below proves that opening the panel
  // brings it into view.
  errorHolder->transform().SetPosition({2160, 0, 0});
  camera.HappenUpdateError(UpdateError::NoNetworkConnection);
  EXPECT_TRUE(errorPanel->activeFlag());
  EXPECT_EQ(errorText->text(), "UPDATE_ERROR_NO_NETWORK_CONNECTION");
  EXPECT_EQ(errorHolder->transform().position().x, 0);

  // Long enough for several checks to run offline, given that they come at most ten seconds apart.
  // None of them may close the panel.
  host.Advance(25);
  EXPECT_TRUE(errorPanel->activeFlag()) << "still offline";
  // Both lines written on closing contain this word, so its absence shows that no close was
  // attempted.
  EXPECT_FALSE(logged("ECCOLO"));

  host.device().SetReachability(Reachability::CarrierData);
  const double back = host.world().time().time;
  // Runs frames until the panel closes and fails if it does not. The wait depends on where in its
  // interval the check stood when the network came back, so only the upper limit is tested.
  ASSERT_TRUE(host.RunUntil([&] { return !errorPanel->activeFlag(); }));
  // The small margin absorbs the rounding of summed frame times.
  EXPECT_LE(host.world().time().time - back, 10.0 + 1e-6);
  EXPECT_TRUE(logged("45654645745735745 - ECCOLO!!!"));
  EXPECT_TRUE(logged("45654645745735745 - ECCOLO 2222!!!"));
  // Closing moves the holder to x = 2160, the place it was given at the start of the test.
  EXPECT_EQ(errorHolder->transform().position().x, 2 * 1080);
  EXPECT_FALSE(controller->HasPendingCall("CheckNetwork"));
}

// The message is free text here rather than the name of an error code. The argument of
// StartNetworkCheck() is the delay of the first check in seconds: at 0.9 the panel is still open,
// at 1.1 it has closed.
TEST_F(CloudRecoErrorPanel, OtherPartsShowTheirOwnMessageAndStartTheCheckAfterOneSecond) {
  controller->ShowError("The Internet connection appears to be offline.");
  controller->StartNetworkCheck(1);
  EXPECT_EQ(errorText->text(), "The Internet connection appears to be offline.");
  host.Advance(0.9);
  EXPECT_TRUE(errorPanel->activeFlag());
  host.Advance(0.2);
  EXPECT_FALSE(errorPanel->activeFlag()) << "the phone is on its local network";
}

// With no panel set, showing an error changes nothing, not even the label, which still exists.
// Closing writes its first log line before it looks for the panel and the second only after it has
// found one.
TEST_F(CloudRecoErrorPanel, WithoutAPanelOnlyTheFirstLineIsLogged) {
  controller->cloudErrorCanvas = nullptr;
  controller->ShowError("offline");
  controller->OnErrorDialogClose();
  EXPECT_TRUE(logged("45654645745735745 - ECCOLO!!!"));
  EXPECT_FALSE(logged("ECCOLO 2222"));
  EXPECT_EQ(errorText->text(), "");
}

}  // namespace
}  // namespace orvella
