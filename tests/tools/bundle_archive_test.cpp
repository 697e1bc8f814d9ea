#include "tools/pack/bundle_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <ctime>

#include "platform/engine/temp_folder.h"

namespace orvella {
namespace {

// Nothing of the machine that writes an archive may reach its bytes: not the
// time (entries carry a fixed date), not the umask, not the order files were
// found in.
TEST(BundleArchive, EntriesKeepTheirOrderAFixedDateAndPlainFileModes) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "fixed.bundle";
  const std::string model(4096, 'm');
  WriteBundleArchive(file, {{"manifest.json", "{}"}, {"b.glb", model}, {"a.wav", "RIFF"}});

  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(archive, nullptr);
  std::tm fixed{};
  fixed.tm_year = 80, fixed.tm_mon = 0, fixed.tm_mday = 1, fixed.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&fixed);  // zip dates are local times
  const char* names[] = {"manifest.json", "b.glb", "a.wav"};
  ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
  for (zip_uint64_t i = 0; i < 3; ++i) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
    EXPECT_STREQ(stat.name, names[i]) << "in the order given";
    EXPECT_EQ(stat.mtime, midnight) << stat.name;
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(archive, i, 0, &system, &attributes), 0);
    EXPECT_EQ(system, ZIP_OPSYS_UNIX);
    EXPECT_EQ(attributes >> 16, S_IFREG | 0644u) << stat.name;
  }
  zip_stat_t stat;
  ASSERT_EQ(zip_stat_index(archive, 1, 0, &stat), 0);
  EXPECT_LT(stat.comp_size, model.size()) << "deflated";
  zip_close(archive);
}

}  // namespace
}  // namespace orvella
