/*
 * Reads a JSON object strictly, for descriptions written by hand. Each reader looks up one key,
 * checks its type and range, and returns a plain C++ value or throws with the object's place in
 * front of the fault. Parse makes the outermost object and Objects makes those in its lists, each
 * with a place of its own, so a message names the item at fault.
 */
#include "tools/pack/description_object.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace orvella {

// Held through a shared pointer to const, so copies of a DescriptionObject can share one value.
struct DescriptionObject::Value {
  nlohmann::json json;
};

namespace {

// The member `key` of an object, or none.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
  // The pointer leads into `object` and is valid only as long as that is.
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// Stream formatting keeps limits short in messages: 0.5 stays "0.5", where std::to_string would
// give "0.500000".
std::string NumberText(double number) {
  std::ostringstream out;
  out << number;
  return out.str();
}

}  // namespace

DescriptionObject::DescriptionObject(std::shared_ptr<const Value> value, std::string place)
    : value_(std::move(value)), place_(std::move(place)) {
  // Malformed text ends here too, because Parse turns it into a discarded value, which is not an
  // object.
  if (!value_->json.is_object()) Fail("is not a JSON object");
}

DescriptionObject DescriptionObject::Parse(std::string_view json, const std::string& place) {
  return {std::make_shared<const Value>(Value{nlohmann::json::parse(json, nullptr, false)}), place};
}

void DescriptionObject::Fail(const std::string& why) const { throw std::runtime_error(place_ + ": " + why); }

void DescriptionObject::OnlyKeys(std::initializer_list<std::string_view> known) const {
  for (const auto& item : value_->json.items())
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) Fail("unknown key \"" + item.key() + "\"");
}

bool DescriptionObject::Has(std::string_view key) const { return Member(value_->json, key) != nullptr; }

// Both limits are allowed values. Only a missing key gives the fallback, which is not checked
// against the range; a null or a value of the wrong type fails.
double DescriptionObject::Number(std::string_view key, double low, double high, double fallback) const {
  if (!Has(key)) return fallback;
  const nlohmann::json& value = *Member(value_->json, key);
  if (!value.is_number() || value.get<double>() < low || value.get<double>() > high)
    Fail(std::string(key) + " is not a number from " + NumberText(low) + " to " + NumberText(high));
  return value.get<double>();
}

std::string DescriptionObject::Text(std::string_view key, std::initializer_list<std::string_view> allowed,
                                    std::string_view fallback) const {
  if (!Has(key)) return std::string(fallback);
  const nlohmann::json& value = *Member(value_->json, key);
  if (value.is_string() && std::find(allowed.begin(), allowed.end(), value.get<std::string>()) != allowed.end())
    return value.get<std::string>();
  std::string expected;
  // Builds the choices for the message, such as "a" or "b", each in quotes.
  for (std::string_view text : allowed) expected += (expected.empty() ? "\"" : " or \"") + std::string(text) + "\"";
  Fail(std::string(key) + " is not " + expected);
}

std::string DescriptionObject::AnyText(std::string_view key) const {
  const nlohmann::json* value = Member(value_->json, key);
  // The key is required, and an empty text counts as a fault.
  if (!value || !value->is_string() || value->get<std::string>().empty()) Fail(std::string(key) + " is not a text");
  return value->get<std::string>();
}

// Required, with no fallback. A number written as 12.0 is refused, since JSON parsing stores it as
// floating point.
std::int64_t DescriptionObject::Whole(std::string_view key, std::int64_t low, std::int64_t high) const {
  const nlohmann::json* value = Member(value_->json, key);
  if (!value || !value->is_number_integer() || value->get<std::int64_t>() < low || value->get<std::int64_t>() > high)
    Fail(std::string(key) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return value->get<std::int64_t>();
}

std::vector<float> DescriptionObject::Numbers(std::string_view key, std::initializer_list<std::size_t> counts, float low,
                                              float high) const {
  const nlohmann::json* value = Member(value_->json, key);
  // A missing key makes this false before the array is touched, so it gets the same message as a
  // wrong count.
  const bool sized = value && value->is_array() && std::find(counts.begin(), counts.end(), value->size()) != counts.end();
  std::string expected;
  for (std::size_t count : counts) expected += (expected.empty() ? "" : " or ") + std::to_string(count);
  if (!sized) Fail(std::string(key) + " is not " + expected + " numbers");
  std::vector<float> numbers;
  for (const nlohmann::json& number : *value) {
    // Checked as a double, before narrowing to float could round a value just outside onto the
    // limit.
    if (!number.is_number() || number.get<double>() < low || number.get<double>() > high)
      Fail(std::string(key) + " holds a value that is not a number from " + NumberText(low) + " to " + NumberText(high));
    numbers.push_back(number.get<float>());
  }
  return numbers;
}

std::vector<DescriptionObject> DescriptionObject::Objects(std::string_view key, const std::string& item) const {
  const nlohmann::json* value = Member(value_->json, key);
  if (!value || !value->is_array() || value->empty()) Fail(std::string(key) + " is not a list with something in it");
  std::vector<DescriptionObject> objects;
  for (std::size_t i = 0; i < value->size(); ++i)
    objects.push_back({std::make_shared<const Value>(Value{(*value)[i]}), item + " " + std::to_string(i + 1)});
  return objects;
}

}  // namespace orvella
