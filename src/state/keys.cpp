// The key builders and the full catalogue.
#include "state/keys.h"

#include "state/kinds.h"

namespace game::keys {

namespace {
// Builds the store's key texts from a prefix plus a kind name or a number, and lists each key
// once, with its type and default, in a table made on first use. The per-kind builders index the
// arrays of state/kinds.h with at(), so an index outside 0..15 throws std::out_of_range instead of
// giving a wrong key; the numbered builders check nothing.
std::string join(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}
}  // namespace

std::string LEVEL_SET(int n) {
  return "LEVEL_SET" + std::to_string(n);
}

std::string KEY_OBJ_CURRNT(int i) {
  return join("KEY_OBJ_CURRNT_", otter_key_suffixes.at(i));
}
std::string KEY_OBJ_NEWFLAG(int i) {
  return join("KEY_OBJ_NEWFLAG_", otter_key_suffixes.at(i));
}
std::string KEY_Item_CURRNT(int i) {
  return join("KEY_Item_CURRNT_", food_names.at(i));
}
std::string KEY_Item_NEWFLAG(int i) {
  return join("KEY_Item_NEWFLAG_", food_names.at(i));
}
std::string KEY_Animal_CURRNT(int i) {
  return join("KEY_Animal_CURRNT_", animal_names.at(i));
}
std::string KEY_Animal_NEWFLAG(int i) {
  return join("KEY_Animal_NEWFLAG_", animal_names.at(i));
}
// The index starts at 0 but the key text at 1: i = 0 gives "KEY_Tips_CURRNT_1" and i = 15 gives
// "KEY_Tips_CURRNT_16".
std::string KEY_Tips_CURRNT(int i) {
  return "KEY_Tips_CURRNT_" + std::to_string(i + 1);
}
std::string KEY_Tips_NEWFLAG(int i) {
  return "KEY_Tips_NEWFLAG_" + std::to_string(i + 1);
}
std::string UnlockAnimal(int n) {
  return "UnlockAnimal" + std::to_string(n);
}

const std::vector<key_entry>& catalogue() {
  // The lambda runs on the first call only; later calls return the same vector, so pointers to its
  // entries stay valid between calls.
  static const std::vector<key_entry> all = [] {
    std::vector<key_entry> v;
    auto text = [&](std::string_view k) { v.push_back({std::string(k), key_type::text, 0}); };
    auto integer = [&](std::string_view k, std::int32_t d = 0) {
      v.push_back({std::string(k), key_type::integer, d});
    };
    text(TIME), text(ITEM_TIME), text(FISH_TIME), text(ANIMAL_TIME);
    integer(KEY_OBJCURRNT), integer(KEY_ITEMCURRNT), integer(KEY_FISHCURRNT);
    integer(KEY_ANIMALCURRNT);
    text(BAR_TIME), text(BAR_ENDTIME), integer(KEY_COUNTTIME);
    integer(BARICONTYPE, BARICONTYPE_default);
    integer(KEY_POINT), integer(LEVEL_SET0), integer(LEVEL_SET1), integer(LEVEL_SET2);
    integer(HELP), integer(KEY_LANGUAGE), integer(KEY_LANGUAGE_SET), integer(KEY_BGMFLAG);
    integer(KEY_SEFLAG), integer(POP_SEFLAG);
    // Sixteen passes of nine keys add 144 entries to the 22 before them, which makes 166.
    for (int i = 0; i < kinds_per_family; ++i) {
      integer(KEY_OBJ_CURRNT(i)), integer(KEY_OBJ_NEWFLAG(i));
      integer(KEY_Item_CURRNT(i)), integer(KEY_Item_NEWFLAG(i));
      integer(KEY_Animal_CURRNT(i)), integer(KEY_Animal_NEWFLAG(i));
      integer(KEY_Tips_CURRNT(i)), integer(KEY_Tips_NEWFLAG(i));
      integer(UnlockAnimal(i + 1));
    }
    integer(KEY_BATTERYFLAG);
    text(LAST_SEEN);
    return v;
  }();
  return all;
}

}  // namespace game::keys
