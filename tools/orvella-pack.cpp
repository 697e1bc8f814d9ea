// Builds and checks content packs: model bundles and target metadata.
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/pack_command_line.h"

int main(int argc, char** argv) {
  return orvella::RunPackCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
