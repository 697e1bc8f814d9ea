// Whole-file writes in the private storage.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/private_storage.h"
#include "platform/engine/temp_folder.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

TEST(PrivateStorageWrite, ReplacesTheFileWhole) {
  TempFolder folder;
  const fs::path file = folder.path() / "doc.xml";
  // The first text is the longer one: overwriting it in place without truncating would leave
  // "second longer text".
  PrivateStorage::WriteFileAtomically(file, "first, longer text");
  PrivateStorage::WriteFileAtomically(file, "second");
  std::string read;
  ASSERT_TRUE(PrivateStorage::ReadFile(file, read));
  EXPECT_EQ(read, "second");
  // The temporary is named after the target with .tmp added, and a finished write must have moved
  // it away.
  EXPECT_FALSE(fs::exists(folder.path() / "doc.xml.tmp"));
}

TEST(PrivateStorageWrite, AFailedWriteLeavesNoTemporaryBehind) {
  TempFolder folder;
  // A folder stands where the file should go: the final rename fails.
  const fs::path file = folder.path() / "taken";
  fs::create_directories(file / "inside");
  // The failure reaches the caller as an exception, but the temporary has to be removed before
  // that.
  EXPECT_THROW(PrivateStorage::WriteFileAtomically(file, "bytes"), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder.path() / "taken.tmp"));
  EXPECT_TRUE(fs::is_directory(file / "inside")) << "what stood there is untouched";
}

}  // namespace
}  // namespace orvella
