#pragma once
#include <string>
#include <vector>

#include "platform/engine/journal.h"

namespace orvella {

// The engine log. Every line also goes to the journal on the "log" channel.
class Log {
 public:
  explicit Log(Journal& journal) : journal_(journal) {}

  void Write(std::string line);
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;

 private:
  Journal& journal_;
  std::vector<std::string> lines_;
};

}  // namespace orvella
