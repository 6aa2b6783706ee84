// The four kind orders of the game (index 0 first) and how each kind is written.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

constexpr int kinds_per_family = 16;

// Otters: name as in object and class names ("ken") and as in keys ("KEN").
constexpr std::array<std::string_view, kinds_per_family> otter_names{
    "ken",     "maegami", "fuziko",  "futoshi", "hakase", "tarako", "ginji",   "tarou",
    "kinniku", "gurasan", "tatsuya", "rika",    "arisa",  "afuro",  "tosizou", "youkai"};
constexpr std::array<std::string_view, kinds_per_family> otter_key_suffixes{
    "KEN",     "MAEGAMI", "FUZIKO",  "FUTOSHI", "HAKASE", "TARAKO", "GINJI",   "TAROU",
    "KINNIKU", "GURASAN", "TATSUYA", "RIKA",    "ARISA",  "AFURO",  "TOSIZOU", "YOUKAI"};

// Foods: the same text in keys, object names and kind texts.
constexpr std::array<std::string_view, kinds_per_family> food_names{
    "fishA", "fishB", "fishC", "fishD", "kaiA",  "kaiB",  "kaiC",  "kaiD",
    "FrogA", "FrogB", "FrogC", "FrogD", "crabA", "crabB", "crabC", "crabD"};

constexpr std::array<std::string_view, kinds_per_family> animal_names{
    "kapi", "rab", "rab2", "rat",  "beb", "oko",  "cat",  "cat2",
    "fox",  "heg", "mom",  "banb", "tan", "mmzc", "tuti", "tuti2"};

// Index of a kind text in its family, if it is one.
std::optional<int> otter_index(std::string_view name);
std::optional<int> food_index(std::string_view name);
std::optional<int> animal_index(std::string_view name);

}  // namespace game
