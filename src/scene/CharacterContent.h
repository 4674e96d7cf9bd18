// The playable characters' table (data/characters.json): in kind order (0 Yelma, 1 Lola,
// 2 Bouncer, 3 SAS), each one's price in ducks, its bonuses to melee attack, life and speed, its
// name and description for the selection window and where its slot sits. The name lower-cased
// is the word of the character's ownership key, so the loader holds each to its kind's word.
#pragma once

#include "scene/GameScenes.h"

#include "player/CharacterManager.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace relvano {

struct CharacterListDef {
    std::array<MainChar, CharacterManager::kCount> characters{};
};

inline constexpr std::string_view kCharactersFile = "data/characters.json";
// The words the stored ownership keys are made of, by kind.
inline constexpr std::array<std::string_view, CharacterManager::kCount> kCharacterKeyWords{"nanay", "grandma",
                                                                                           "bouncer", "sas"};

bool loadCharacterList(const std::filesystem::path& contentDir, CharacterListDef& out,
                       std::vector<ContentProblem>& problems);

} // namespace relvano
