#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/private_storage.h"
#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

// A host with clip files in its storage folder and the "video" journal lines.
class MediaFixture : public ::testing::Test {
 protected:
  TestHost host{0.1};

  World& world() { return host.world(); }

  // A clip file (its bytes do not matter) with an optional length sidecar.
  std::string WriteClip(const std::string& name, std::optional<std::string> sidecar = std::nullopt) {
    const std::filesystem::path folder = host.storage() / "media";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    PrivateStorage::WriteFileAtomically(path, "not really a movie");
    if (sidecar) PrivateStorage::WriteFileAtomically(path + ".len", *sidecar);
    return path;
  }

  std::vector<std::string> VideoLines() { return world().journal().Texts("video"); }
};

}  // namespace orvella::testing
