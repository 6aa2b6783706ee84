// Every key of the store: its text, type and default. No key text is spelled anywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::keys {

// Spawner and clock.
inline constexpr std::string_view TIME = "TIME";
inline constexpr std::string_view ITEM_TIME = "ITEM_TIME";
inline constexpr std::string_view FISH_TIME = "FISH_TIME";
inline constexpr std::string_view ANIMAL_TIME = "ANIMAL_TIME";
inline constexpr std::string_view KEY_OBJCURRNT = "KEY_OBJCURRNT";
inline constexpr std::string_view KEY_ITEMCURRNT = "KEY_ITEMCURRNT";
inline constexpr std::string_view KEY_FISHCURRNT = "KEY_FISHCURRNT";
inline constexpr std::string_view KEY_ANIMALCURRNT = "KEY_ANIMALCURRNT";

// Feed bar.
inline constexpr std::string_view BAR_TIME = "BAR_TIME";
inline constexpr std::string_view BAR_ENDTIME = "BAR_ENDTIME";
inline constexpr std::string_view KEY_COUNTTIME = "KEY_COUNTTIME";
inline constexpr std::string_view BARICONTYPE = "BARICONTYPE";
// The only integer whose absence reads as something other than 0: it marks the first run.
inline constexpr std::int32_t BARICONTYPE_default = 99;

// Points and facilities.
inline constexpr std::string_view KEY_POINT = "KEY_POINT";
inline constexpr std::string_view LEVEL_SET0 = "LEVEL_SET0";
inline constexpr std::string_view LEVEL_SET1 = "LEVEL_SET1";
inline constexpr std::string_view LEVEL_SET2 = "LEVEL_SET2";
std::string LEVEL_SET(int n);  // "LEVEL_SET" + n, n = 0..2

// Settings and first-run markers.
inline constexpr std::string_view HELP = "HELP";
inline constexpr std::string_view KEY_LANGUAGE = "KEY_LANGUAGE";
inline constexpr std::string_view KEY_LANGUAGE_SET = "KEY_LANGUAGE_SET";
inline constexpr std::string_view KEY_BGMFLAG = "KEY_BGMFLAG";
inline constexpr std::string_view KEY_SEFLAG = "KEY_SEFLAG";
inline constexpr std::string_view POP_SEFLAG = "POP_SEFLAG";
// 0 battery saver off (the full frame rate), 1 on (drawing capped at 30 frames a second).
inline constexpr std::string_view KEY_BATTERYFLAG = "KEY_BATTERYFLAG";
// The instant the player was last seen (a timestamp text, empty before the first): written with the
// save on pause and quit, read by the welcome-back card on the next start or resume.
inline constexpr std::string_view LAST_SEEN = "LAST_SEEN";

// Per-kind families, by index in the kind orders (state/kinds.h).
std::string KEY_OBJ_CURRNT(int otter);
std::string KEY_OBJ_NEWFLAG(int otter);
std::string KEY_Item_CURRNT(int food);
std::string KEY_Item_NEWFLAG(int food);
std::string KEY_Animal_CURRNT(int animal);
std::string KEY_Animal_NEWFLAG(int animal);
std::string KEY_Tips_CURRNT(int letter_index);  // index 0 is letter 1
std::string KEY_Tips_NEWFLAG(int letter_index);
std::string UnlockAnimal(int n);  // n = 1..16: the animal of index n - 1

enum class key_type { integer, text };
struct key_entry {
  std::string key;
  key_type type;
  std::int32_t default_int;  // integers only
};

// All 166 keys of the first release, then the battery saver's and the last-seen instant.
const std::vector<key_entry>& catalogue();

}  // namespace game::keys
