/*
 * Copies a file's whole stream buffer into a string stream and returns its text.
 */
#include "tools/loadtest/file_text.h"

#include <fstream>
#include <sstream>

namespace orvella::loadtest {

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace orvella::loadtest
