/*
 * Runs Zipper::UnZip on real archives in a temporary folder and checks what it writes, what it
 * refuses and what a failure leaves behind. WriteZipArchive builds the archives, and some are then
 * altered byte by byte to hold wrong sizes or damaged data. ZipperTest provides the folders, and
 * three fixtures derived from it run tables of refused entries, exceeded limits and unreadable
 * files. Failures must surface as ZipError. Tree lists what is on disk, so leftovers are noticed
 * as well as missing files.
 */
#include "recognition/zipper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;
using Kind = ZipEntryToWrite::Kind;

// The generator is seeded, so a size and seed give the same bytes in each run, while another seed
// gives other content of any length wanted.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Repetitive text that deflates well, cut to exactly the size asked for. Equal sizes give equal
// text, so a test can call it again for the expected content instead of keeping a copy.
std::string Text(std::size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) text += "frame " + std::to_string(line) + " of the clip\n";
  text.resize(size);
  return text;
}

// A file that is missing reads as an empty string. Comparing with "" therefore does not prove that
// a file exists; the tests use Tree for that.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& data) {
  // The temporary stream closes at the end of this statement, so the data is in the file before
  // the next step reads or alters it. Existing content is replaced.
  std::ofstream(path, std::ios::binary) << data;
}

// Every path below `folder`, symlinks listed but not followed.
std::set<std::string> Tree(const fs::path& folder) {
  std::set<std::string> paths;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    paths.insert(fs::relative(item.path(), folder).string());
  return paths;
}

// Storage layout of a download: the archive beside the media folder it is
// extracted into, both under one private root.
class ZipperTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(media_); }

  // Declared first because the paths below are initialised from it in the order of declaration.
  TempFolder folder_;
  const fs::path root_ = folder_.path();
  const fs::path storage_ = root_ / "storage";
  // Two levels under the root, so that an entry climbing out by one step, such as "../x", lands in
  // storage, where Tree(root_) would list it.
  const fs::path media_ = storage_ / "media";
  const fs::path archive_ = root_ / "download.zip";
};

TEST_F(ZipperTest, ExtractsFlatFilesReplacingThoseOfTheSameName) {
  const std::vector<ZipEntryToWrite> entries = {
      {"video.mp4", RandomBytes(700 * 1024, 1), Kind::kStored},
      {"notes.txt", Text(600 * 1024)},
      {"empty.txt", ""},
  };
  WriteZipArchive(archive_, entries);
  // The old video is longer than the new one, 900 KiB against 700, so writing over it without
  // shortening the file would leave a tail and fail the comparison.
  WriteFile(media_ / "video.mp4", RandomBytes(900 * 1024, 2));
  WriteFile(media_ / "empty.txt", "old");
  WriteFile(media_ / "kept.png", "kept");

  Zipper::UnZip(archive_, media_);

  for (const ZipEntryToWrite& entry : entries) EXPECT_EQ(ReadFile(media_ / entry.name), entry.data) << entry.name;
  EXPECT_EQ(ReadFile(media_ / "kept.png"), "kept");
  // Proves that the empty file is there and that no temporary file stayed behind.
  EXPECT_EQ(Tree(media_), (std::set<std::string>{"video.mp4", "notes.txt", "empty.txt", "kept.png"}));
}

TEST_F(ZipperTest, ReplacesASymlinkAtTheDestinationWithoutFollowingIt) {
  WriteFile(storage_ / "outside.txt", "keep");
  // The target is relative to the folder of the link, so it means storage/outside.txt. Writing
  // through the link would change that file and leave the link in place.
  fs::create_symlink("../outside.txt", media_ / "video.mp4");
  WriteZipArchive(archive_, {{"video.mp4", "new video"}});

  Zipper::UnZip(archive_, media_);

  EXPECT_FALSE(fs::is_symlink(media_ / "video.mp4"));
  EXPECT_EQ(ReadFile(media_ / "video.mp4"), "new video");
  EXPECT_EQ(ReadFile(storage_ / "outside.txt"), "keep");
}

TEST_F(ZipperTest, WritesIntoASubFolderThatExists) {
  fs::create_directory(media_ / "pics");
  // A folder entry is accepted when its folder already exists. The refused cases below show that a
  // missing one is an error and is not created.
  WriteZipArchive(archive_, {{"pics/", "", Kind::kFolder}, {"pics/a.png", "picture"}});

  Zipper::UnZip(archive_, media_);

  EXPECT_EQ(ReadFile(media_ / "pics" / "a.png"), "picture");
}

TEST_F(ZipperTest, AnEmptyArchiveWritesNothing) {
  // The end-of-central-directory record alone: libzip writes no file for zero entries.
  WriteFile(archive_, std::string("PK\x05\x06", 4) + std::string(18, '\0'));

  // The record is 22 bytes long, 4 of signature and 18 of zeros, which makes an entry count of
  // zero. That is a valid archive, so the call must return without throwing.
  Zipper::UnZip(archive_, media_);

  EXPECT_TRUE(fs::is_empty(media_));
}

TEST_F(ZipperTest, AMissingDestinationFolderFails) {
  WriteZipArchive(archive_, {{"video.mp4", "video"}});

  EXPECT_THROW(Zipper::UnZip(archive_, media_ / "missing"), ZipError);
  // The destination must not be created on the way to the failure either.
  EXPECT_FALSE(fs::exists(media_ / "missing"));
}

// One archive entry that UnZip has to refuse. The label also becomes part of the test name.
struct RefusedEntry {
  const char* label;
  ZipEntryToWrite entry;
  // Sets up folders or links that the entry needs to reach the rule it is meant to test. Null
  // means that the plain layout is enough.
  std::function<void(const fs::path& storage, const fs::path& media)> prepare = nullptr;
};

// GoogleTest picks this up by argument-dependent lookup and prints the label where it would
// otherwise dump the bytes of the structure.
void PrintTo(const RefusedEntry& refused, std::ostream* out) { *out << refused.label; }

class ZipperRefusesTest : public ZipperTest, public ::testing::WithParamInterface<RefusedEntry> {};

// The good entry before the refused one stays, as the downloads expect of a
// partly extracted archive; nothing else appears anywhere under the root.
TEST_P(ZipperRefusesTest, FailsAndWritesNothingOutsideTheFolder) {
  const RefusedEntry& refused = GetParam();
  if (refused.prepare) refused.prepare(storage_, media_);
  WriteZipArchive(archive_, {{"first.txt", "first"}, refused.entry});
  // Taken after the preparation and after the archive is written, so both belong to the expected
  // state. The one file added below is then the only change allowed.
  std::set<std::string> expected = Tree(root_);
  expected.insert("storage/media/first.txt");

  EXPECT_THROW(Zipper::UnZip(archive_, media_), ZipError);

  EXPECT_EQ(Tree(root_), expected);
  EXPECT_EQ(ReadFile(media_ / "first.txt"), "first");
}

// The climbing entry with "pics" gets that folder first, so it cannot be refused merely because a
// folder is missing; resolved, it would end as storage/x. Backslashes and a drive letter are
// refused as well, even on platforms where they are ordinary characters in a name. GoogleTest
// requires labels that are unique and hold no spaces or punctuation, since they form the test
// names.
INSTANTIATE_TEST_SUITE_P(
    Names, ZipperRefusesTest,
    ::testing::Values(
        RefusedEntry{"MissingSubFolder", {"missing/video.mp4", "video"}},
        RefusedEntry{"MissingFolderEntry", {"missing/", "", Kind::kFolder}},
        RefusedEntry{"ParentSegment", {"../x", "escaped"}},
        RefusedEntry{"ParentSegmentInside", {"pics/../../x", "escaped"},
                     [](const fs::path&, const fs::path& media) { fs::create_directory(media / "pics"); }},
        RefusedEntry{"Absolute", {"/abs", "escaped"}},
        RefusedEntry{"Backslashes", {"a\\..\\b", "escaped"}},
        RefusedEntry{"DriveLetter", {"C:evil", "escaped"}},
        RefusedEntry{"SymlinkEntry", {"link", "../escaped", Kind::kSymlink}},
        RefusedEntry{"SymlinkedSubFolder", {"sub/x", "escaped"},
                     [](const fs::path& storage, const fs::path& media) {
                       // The linked folder really exists, so following the link would succeed and
                       // leave storage/elsewhere/x, which the comparison of the trees would
                       // reveal.
                       fs::create_directory(storage / "elsewhere");
                       fs::create_directory_symlink("../elsewhere", media / "sub");
                     }}),
    [](const ::testing::TestParamInfo<RefusedEntry>& info) { return std::string(info.param.label); });

// An archive with one deflated entry, and the offset of the middle of its
// compressed data (read from the local header's name and extra lengths).
std::size_t WriteOneEntryArchive(const fs::path& path) {
  WriteZipArchive(path, {{"video.mp4", Text(200 * 1024)}});
  const std::string bytes = ReadFile(path);
  // Zip headers store numbers with the low byte first. The bytes go through unsigned char, as a
  // plain char above 127 could be negative and spoil the sum.
  const auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
  };
  // The high half is widened before the shift, because shifting it as an int could overflow.
  const auto u32 = [&](std::size_t at) { return u16(at) | static_cast<std::size_t>(u16(at + 2)) << 16; };
  // A local header has 30 fixed bytes, with the compressed size at 18, the name length at 26 and
  // the extra length at 28. With the 9 bytes of "video.mp4" and no extra field the data would
  // start at 39, and half the compressed size is added to that. The writer must therefore put the
  // size into the header itself.
  return 30 + u16(26) + u16(28) + u32(18) / 2;
}

// Rewrites the uncompressed size that a one-entry archive declares, in its
// local header and in its central directory, so that both agree.
void DeclareSize(const fs::path& path, std::uint32_t size) {
  std::string bytes = ReadFile(path);
  // Writes the size with the low byte first, so 10 becomes 0A 00 00 00.
  const auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(size >> (8 * i));
  };
  put(22);
  // The central directory repeats the size 24 bytes after the start of its entry, which is found
  // by its signature. Changing only one of the two places would make the headers contradict each
  // other, and the test would then no longer be about the data.
  put(bytes.find(std::string("PK\x01\x02", 4)) + 24);
  WriteFile(path, bytes);
}

struct OverLimit {
  const char* label;
  std::vector<ZipEntryToWrite> entries;
  ZipLimits limits;
  // Wider than the 32-bit field it ends up in, so that -1 can mean "leave the size alone" while 0
  // stays usable.
  std::int64_t declaredSize = -1;  // >= 0: the last entry declares this instead
};

void PrintTo(const OverLimit& over, std::ostream* out) { *out << over.label; }

class ZipperLimitsTest : public ZipperTest, public ::testing::WithParamInterface<OverLimit> {};

// An archive over a limit writes nothing at all; an entry that holds other
// than it declares leaves nothing under its name and never writes more.
TEST_P(ZipperLimitsTest, FailsWithNothingUnderAFinalName) {
  const OverLimit& over = GetParam();
  WriteZipArchive(archive_, over.entries);
  // Done after the archive is complete, so the data itself is untouched and only the declared size
  // is wrong.
  if (over.declaredSize >= 0) DeclareSize(archive_, static_cast<std::uint32_t>(over.declaredSize));

  EXPECT_THROW(Zipper::UnZip(archive_, media_, over.limits), ZipError);

  // Unlike with a refused entry, nothing extracted earlier may remain: in the case of the total,
  // "a" would fit by itself but must not appear.
  EXPECT_EQ(Tree(media_), std::set<std::string>{});
}

// The limits are crossed narrowly where it matters: three entries against two, 600 + 500 = 1100
// bytes against 1000, and a single entry of 1001. The wrong declarations are one byte off in both
// directions, 4999 and 5001 for 5000 bytes of content, next to a gross one that declares 10 for
// 100,000. Both stored and deflated entries are tried for content longer than declared.
INSTANTIATE_TEST_SUITE_P(
    Archives, ZipperLimitsTest,
    ::testing::Values(
        OverLimit{"TooManyEntries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {.maxEntries = 2}},
        OverLimit{"TotalOverTheCap", {{"a", Text(600)}, {"b", Text(500)}}, {.maxTotalBytes = 1000}},
        OverLimit{"OneEntryOverTheCap", {{"a", ""}, {"b", Text(1001)}}, {.maxTotalBytes = 1000}},
        OverLimit{"DeflatedLongerThanDeclared", {{"video.mp4", Text(100'000)}}, {}, 10},
        OverLimit{"StoredLongerThanDeclared", {{"video.mp4", Text(5000), Kind::kStored}}, {}, 4999},
        OverLimit{"ShorterThanDeclared", {{"video.mp4", Text(5000)}}, {}, 5001},
        OverLimit{"EmptyButDeclaresBytes", {{"video.mp4", ""}}, {}, 1}),
    [](const ::testing::TestParamInfo<OverLimit>& info) { return std::string(info.param.label); });

TEST_F(ZipperTest, AnArchiveAtTheLimitsIsExtracted) {
  WriteZipArchive(archive_, {{"a", Text(600)}, {"b", Text(400), Kind::kStored}, {"c", ""}});

  // The sizes add up to 600 + 400 + 0 = 1000 bytes in 3 entries, so both limits are met exactly.
  // They have to be inclusive.
  Zipper::UnZip(archive_, media_, {.maxTotalBytes = 1000, .maxEntries = 3});

  EXPECT_EQ(ReadFile(media_ / "a"), Text(600));
  EXPECT_EQ(ReadFile(media_ / "b"), Text(400));
  EXPECT_EQ(Tree(media_), (std::set<std::string>{"a", "b", "c"}));
}

struct UnreadableArchive {
  const char* label;
  // Puts the file at the given path, or nothing at all for the missing archive.
  std::function<void(const fs::path& archive)> make;
};

void PrintTo(const UnreadableArchive& archive, std::ostream* out) { *out << archive.label; }

class ZipperUnreadableTest : public ZipperTest, public ::testing::WithParamInterface<UnreadableArchive> {};

// No half-written file is left under an entry's name: the presence test of
// the cache would take it for content.
TEST_P(ZipperUnreadableTest, FailsAndLeavesTheFolderEmpty) {
  GetParam().make(archive_);

  EXPECT_THROW(Zipper::UnZip(archive_, media_), ZipError);

  EXPECT_EQ(Tree(media_), std::set<std::string>{});
}

// The cases go from no file at all to an archive with intact headers and one damaged byte. That
// last one matters most for leftovers, because the damage lies inside the entry's data and can
// show up after writing has begun.
INSTANTIATE_TEST_SUITE_P(
    Archives, ZipperUnreadableTest,
    ::testing::Values(
        UnreadableArchive{"Missing", [](const fs::path&) {}},
        UnreadableArchive{"ZeroBytes", [](const fs::path& archive) { WriteFile(archive, ""); }},
        UnreadableArchive{"NotAnArchive",
                          [](const fs::path& archive) { WriteFile(archive, "<html>Not Found</html>"); }},
        UnreadableArchive{"Truncated",
                          [](const fs::path& archive) {
                            WriteOneEntryArchive(archive);
                            // The central directory stands at the end of a zip file, so cutting
                            // the file in half removes the list of entries.
                            fs::resize_file(archive, fs::file_size(archive) / 2);
                          }},
        UnreadableArchive{"CorruptData",
                          [](const fs::path& archive) {
                            const std::size_t middle = WriteOneEntryArchive(archive);
                            std::string bytes = ReadFile(archive);
                            // Exclusive or with a value other than zero changes the byte whatever
                            // it held. The length and the headers stay as they were, so the damage
                            // is confined to the compressed data.
                            bytes[middle] = static_cast<char>(bytes[middle] ^ 0x5a);
                            WriteFile(archive, bytes);
                          }}),
    [](const ::testing::TestParamInfo<UnreadableArchive>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace orvella
