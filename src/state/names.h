// The names built from kinds: the scene templates of the actors and the families of sixteen
// named operations. Beside the key builders (state/keys.h), so every such name is spelled once.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "state/kinds.h"

namespace game::names {

// Sixteen names in a kind order, index 0 first.
using family = std::array<std::string, kinds_per_family>;

// Templates, by index in the kind order or by kind text as the choosers return it.
std::string otter_template_name(int otter);              // "kawauso_ken"
std::string otter_template_name(std::string_view kind);  // "ken" -> "kawauso_ken"
std::string fever_otter_template_name(int otter);        // "F_kawauso_ken"
std::string fever_otter_template_name(std::string_view kind);
std::string food_template_name(int food);  // "item_fishA"
std::string food_template_name(std::string_view kind);
std::string animal_template_name(int animal);             // "animal_kapi"
std::string animal_template_name(std::string_view kind);  // "Null" names no template

// Operations of `point_counter`: the reward of one finished play.
const family& otter_reward_operations();   // kawauso_ken_tach ... kawauso_youkai_tach
const family& food_reward_operations();    // item_fishA_tach ... item_crabD_tach
const family& animal_reward_operations();  // Animal_kapi_tach ... Animal_tuti2_tach
// Operations of `count_manager`: one play counted.
const family& otter_count_operations();   // OBJcount_KEN ... OBJcount_YOUKAI
const family& food_count_operations();    // Itemcount_fishA ... Itemcount_crabD
const family& animal_count_operations();  // Animalcount_kapi ... Animalcount_tuti2
const family& letter_count_operations();  // Tipscount_1 ... Tipscount_16
// Operations of `UnlockAnimal`: UnlockAnimalFLAG1 ... UnlockAnimalFLAG16.
const family& unlock_operations();

}  // namespace game::names
