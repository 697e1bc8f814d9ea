#pragma once
#include <cstddef>

namespace orvella::server {

// The recognition query's route and what a camera frame sent to it may be.
inline constexpr const char* kRecoQueryPath = "/reco/query";
inline constexpr std::size_t kRecoBodyCap = 2 * 1024 * 1024;
inline constexpr int kRecoLongestSide = 1920;

}  // namespace orvella::server
