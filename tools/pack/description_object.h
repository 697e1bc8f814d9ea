#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// One JSON object of a model or sound description, read key by key. Every
// fault throws std::runtime_error beginning with the object's place, e.g.
// "box 2: size is not 3 numbers", so an author finds the line to mend.
class DescriptionObject {
 public:
  // The document's top object, placed as `place` ("model", "sound").
  static DescriptionObject Parse(std::string_view json, const std::string& place);

  // Refuses keys outside `known`, so a misspelt key is not silently dropped.
  void OnlyKeys(std::initializer_list<std::string_view> known) const;
  bool Has(std::string_view key) const;
  // A number from `low` to `high`; `fallback` when the key is absent.
  double Number(std::string_view key, double low, double high, double fallback) const;
  // One of `allowed`; `fallback` when the key is absent.
  std::string Text(std::string_view key, std::initializer_list<std::string_view> allowed, std::string_view fallback) const;
  // A text that is not empty; the key must be there.
  std::string AnyText(std::string_view key) const;
  // A whole number from `low` to `high`; the key must be there.
  std::int64_t Whole(std::string_view key, std::int64_t low, std::int64_t high) const;
  // A list of as many numbers as one of `counts`, each from `low` to `high`.
  std::vector<float> Numbers(std::string_view key, std::initializer_list<std::size_t> counts, float low, float high) const;
  // A non-empty list of objects, placed as `item` followed by their place
  // in the list from 1 ("box 1", "box 2").
  std::vector<DescriptionObject> Objects(std::string_view key, const std::string& item) const;

  [[noreturn]] void Fail(const std::string& why) const;

 private:
  struct Value;
  DescriptionObject(std::shared_ptr<const Value> value, std::string place);

  std::shared_ptr<const Value> value_;
  std::string place_;
};

}  // namespace orvella
