#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/journal.h"
#include "platform/engine/log.h"

namespace orvella {

// The key-value store of texts that outlives scenes and runs. A missing key
// reads as the empty text. Every write reaches the disk before it returns; one
// that cannot (a full disk) keeps the value for this run and is logged, as a
// phone's store does, rather than ending the component that wrote it.
class Preferences {
 public:
  Preferences(std::filesystem::path file, Journal& journal, Log& log);

  std::string Read(const std::string& key) const;
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  void Write(const std::string& key, const std::string& value);
  void Erase(const std::string& key);

 private:
  void Persist();

  std::filesystem::path file_;
  Journal& journal_;
  Log& log_;
  std::map<std::string, std::string> values_;
};

}  // namespace orvella
