// Reading a settings document of 200 entries with SettingContainer::Load and,
// as the yardstick, parsing the same file with pugixml alone.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "shell/settings/setting_container.h"

namespace orvella {
namespace {

constexpr int kEntries = 200;

// Every field set, as a full document gives them.
Setting Entry(int index) {
  const std::string page = "https://content.example.org/media/pages/" + std::to_string(index);
  // Designated initializers must follow the order in which Setting declares its fields; reordering
  // them there stops this from compiling. HomePageEnable is true for even indexes, so 100 of the
  // 200 entries have it set.
  return Setting{.Name = "entry-" + std::to_string(index),
                 .PathForMedia = "/Quiv1/Orvella",
                 .AppName = "ORVELLA",
                 .HomePageMenuURL = page + "/menu.html",
                 .HomePageMenuEnableToolbar = true,
                 .MarkerURL = page + "/markers.html",
                 .InfoURL = page + "/info.html",
                 .InfoEnableToolbar = true,
                 .InfoToolbarUp = true,
                 .PrivacyURL = page + "/privacy.html",
                 .PrivacyEnableToolbar = true,
                 .HomePageURL = page + "/home.html",
                 .HomePageEnable = index % 2 == 0,
                 .PageControlURL = page + "/onboarding.html",
                 .PlacementKeyword3DModelURL = page + "/models.html",
                 .Android3DScaleFactor = "40",
                 .IOS3DScaleFactor = "30",
                 .PhotoVideoURL = page + "/capture.html",
                 .SharePhotoVideoURL = page + "/share.html",
                 .PlacementPageURL = page + "/placement.html",
                 .ARPageURL = page + "/ar.html",
                 .MenuSliderURL = page + "/slider.html"};
}

// Written once for the whole run; its folder goes when the program ends.
struct LargeDocument {
  // Must stay declared before path, whose initializer calls folder.path(); members are initialized
  // in declaration order.
  TempFolder folder;
  std::filesystem::path path = folder.path() / "AppSettings.xml";

  LargeDocument() {
    // Settings starts as an empty vector rather than unset, because the loop below reaches through
    // it with ->.
    SettingContainer document{.Settings = std::vector<Setting>{}};
    for (int index = 0; index < kEntries; ++index) document.Settings->push_back(Entry(index));
    document.Save(path);
  }
};

// The static is built on the first call and then shared, so both benchmarks read the same bytes,
// whichever runs first.
const LargeDocument& Document() {
  static const LargeDocument document;
  return document;
}

void BM_SettingContainerLoad(benchmark::State& state) {
  // Fetched before the loop, so that generating and saving the document stays out of the timing.
  const auto& path = Document().path;
  for (auto _ : state) {
    // Declared inside the loop, so each iteration starts from a new object and also pays for
    // destroying it, as the pugixml loop does.
    SettingContainer document = SettingContainer::Load(path);
    benchmark::DoNotOptimize(document);
  }
  // Iterations times file size gives bytes per second, which stays comparable if kEntries changes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SettingContainerLoad);

void BM_PugixmlLoadFile(benchmark::State& state) {
  const auto& path = Document().path;
  for (auto _ : state) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    // A failed parse could end early and pass for a fast yardstick, so it is reported as an error.
    if (!parsed) state.SkipWithError(parsed.description());
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_PugixmlLoadFile);

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
