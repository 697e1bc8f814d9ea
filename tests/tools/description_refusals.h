#pragma once
// A table of descriptions each reader must refuse, with the words its
// message must hold (the place of the fault and what is wrong there).
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace orvella::testing {

struct Refusal {
  const char* json;
  const char* message;
};

template <class Read>
void ExpectEachRefused(Read read, std::initializer_list<Refusal> cases) {
  for (const Refusal& c : cases) {
    try {
      read(c.json);
      ADD_FAILURE() << c.json << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << " gave: " << e.what();
    }
  }
}

}  // namespace orvella::testing
