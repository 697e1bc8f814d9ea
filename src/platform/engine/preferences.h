#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/journal.h"

namespace orvella {

// The key-value store of texts that outlives scenes and runs. A missing key
// reads as the empty text. Every write reaches the disk before it returns.
class Preferences {
 public:
  Preferences(std::filesystem::path file, Journal& journal);

  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

 private:
  void Persist() const;

  std::filesystem::path file_;
  Journal& journal_;
  std::map<std::string, std::string> values_;
};

}  // namespace orvella
