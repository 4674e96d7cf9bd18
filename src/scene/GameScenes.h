// The game's entry points for the app: registering the splash and game scenes built from the
// content folder, checking every content table, and the figures of a run's summary line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class Runtime;
}

namespace relvano {

struct ContentProblem {
    std::string message; // "data/weapons.json: weapons[3].damage: expected a number"
};

// Makes every class-level helper (kelmoTools, SecurePrefs) reachable by name from scenario
// scripts and the console. Explicit on purpose: a registration left to a static initializer is
// dropped when the program's link leaves its object file out of the library. Safe to call more
// than once; a new class-level helper is added here.
void registerClassLevelHelpers();

// Loads every content table under contentDir and registers the game's scenes on the runtime.
// Returns false (with every problem found) when a table is missing or bad; nothing is
// registered then.
bool registerGameScenes(eng::Runtime& runtime, const std::filesystem::path& contentDir,
                        std::vector<ContentProblem>& problems);

// Loads every content table and reports every problem, registering nothing.
bool checkContent(const std::filesystem::path& contentDir, std::vector<ContentProblem>& problems);

// The name of the scene a player's launch starts with ("" when the game registered none).
std::string firstSceneName();

struct RunSummary {
    int runs = 0;        // runs started since launch
    int bestStation = 0; // the best station ever reached
    int kills = 0;       // zombies killed since launch
    int ducks = 0;       // the duck total
};

RunSummary summarize(eng::Runtime& runtime);

} // namespace relvano
