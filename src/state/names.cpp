// The names built from kinds.
#include "state/names.h"

namespace game::names {

namespace {

// Joins prefixes, kind names and suffixes into scene template names and operation names. Template
// names are built anew and returned by value, while each family of sixteen is built on its first
// call, kept in a function-local static and returned by reference. The overloads that take an
// index check it with at(); those that take a text append it as it stands, known or not.
std::string join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s += a;
  s += b;
  s += c;
  return s;
}

family prefixed(std::string_view prefix,
                const std::array<std::string_view, kinds_per_family>& kinds,
                std::string_view suffix = {}) {
  family f;
  for (int i = 0; i < kinds_per_family; ++i) f[i] = join(prefix, kinds[i], suffix);
  return f;
}

// prefix + 1 ... prefix + 16.
family numbered(std::string_view prefix) {
  family f;
  // The temporary from std::to_string lives until the whole statement ends, so the view that join
  // takes of it is still valid while it copies.
  for (int i = 0; i < kinds_per_family; ++i) f[i] = join(prefix, std::to_string(i + 1));
  return f;
}

constexpr std::string_view otter_prefix = "kawauso_";
constexpr std::string_view fever_otter_prefix = "F_kawauso_";
constexpr std::string_view food_prefix = "item_";
constexpr std::string_view animal_prefix = "animal_";

}  // namespace

std::string otter_template_name(int otter) {
  return join(otter_prefix, otter_names.at(otter));
}
std::string otter_template_name(std::string_view kind) {
  return join(otter_prefix, kind);
}
std::string fever_otter_template_name(int otter) {
  return join(fever_otter_prefix, otter_names.at(otter));
}
std::string fever_otter_template_name(std::string_view kind) {
  return join(fever_otter_prefix, kind);
}
std::string food_template_name(int food) {
  return join(food_prefix, food_names.at(food));
}
std::string food_template_name(std::string_view kind) {
  return join(food_prefix, kind);
}
std::string animal_template_name(int animal) {
  return join(animal_prefix, animal_names.at(animal));
}
// Checks no spelling: "Null" gives "animal_Null", so a caller has to expect that the template
// lookup finds nothing.
std::string animal_template_name(std::string_view kind) {
  return join(animal_prefix, kind);
}

const family& otter_reward_operations() {
  static const family f = prefixed(otter_prefix, otter_names, "_tach");
  return f;
}
const family& food_reward_operations() {
  static const family f = prefixed(food_prefix, food_names, "_tach");
  return f;
}
const family& animal_reward_operations() {
  // Spelled out because these operations begin with a capital "Animal_", unlike the template
  // prefix "animal_".
  static const family f = prefixed("Animal_", animal_names, "_tach");
  return f;
}
// Takes the upper-case key suffixes, so otter 0 is "OBJcount_KEN" here but "kawauso_ken_tach"
// among the rewards.
const family& otter_count_operations() {
  static const family f = prefixed("OBJcount_", otter_key_suffixes);
  return f;
}
const family& food_count_operations() {
  static const family f = prefixed("Itemcount_", food_names);
  return f;
}
const family& animal_count_operations() {
  static const family f = prefixed("Animalcount_", animal_names);
  return f;
}
const family& letter_count_operations() {
  static const family f = numbered("Tipscount_");
  return f;
}
const family& unlock_operations() {
  static const family f = numbered("UnlockAnimalFLAG");
  return f;
}

}  // namespace game::names
