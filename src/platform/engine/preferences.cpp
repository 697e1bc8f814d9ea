/*
 * Loads a JSON object of strings into a map at construction and serves reads from that map. Each
 * change updates the map, rewrites the whole file, then adds a journal entry, even when saving
 * failed.
 */
#include "platform/engine/preferences.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

#include "platform/engine/private_storage.h"

namespace orvella {

Preferences::Preferences(std::filesystem::path file, Journal& journal, Log& log)
    : file_(std::move(file)), journal_(journal), log_(log) {
  std::string text;
  if (!PrivateStorage::ReadFile(file_, text)) return;
  // A store that cannot be read starts empty rather than stopping the app.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  // Malformed text parses to a discarded value, which is not an object either.
  if (!doc.is_object()) return;
  for (auto& [key, value] : doc.items())
    if (value.is_string()) values_[key] = value.get<std::string>();
}

std::string Preferences::Read(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

void Preferences::Write(const std::string& key, const std::string& value) {
  values_[key] = value;
  Persist();
  journal_.Record(channel::kPrefs, key + "=" + value);
}

void Preferences::Erase(const std::string& key) {
  // Erasing an absent key neither touches the file nor journals.
  if (values_.erase(key) == 0) return;
  Persist();
  journal_.Record(channel::kPrefs, key + " deleted");
}

void Preferences::Persist() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  try {
    // The replace handler substitutes invalid UTF-8, where the default would throw.
    PrivateStorage::WriteFileAtomically(file_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
  } catch (const std::exception& error) {
    log_.Write(std::string("preferences not saved: ") + error.what());
  }
}

}  // namespace orvella
