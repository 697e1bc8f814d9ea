// Builds and checks content packs: model bundles, target metadata and the targets' index.
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/pack_command_line.h"
#include "tools/pack/target_commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "targets")
    return orvella::RunTargetsCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  return orvella::RunPackCommand(args, std::cout, std::cerr);
}
