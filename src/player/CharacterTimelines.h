// The character animation timelines (data/animations/*.json): loaded with the rest of the content
// and checked against the characters' trigger frames, so a timeline that would put a shot, a
// bat stop or the end of an injection in the wrong sequence stops the game at start-up with a
// message naming the file, instead of misfiring in play.
#pragma once

#include "engine/Timeline.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class Runtime;
}

namespace relvano {

// Every timeline under contentDir/data/animations, in file-name order. On any problem adds one
// message per problem and returns false.
bool loadAnimationTimelines(const std::filesystem::path& contentDir, std::vector<eng::Timeline>& out,
                            std::vector<std::string>& problems);

// The problems of one character's timeline against its trigger frames (none: empty).
void checkCharacterTimeline(int kind, const eng::Timeline& timeline, std::string_view shownAs,
                            std::vector<std::string>& problems);

// Hands the timelines to the runtime's library (those it already has are kept as they are).
void installTimelines(eng::Runtime& runtime, const std::vector<eng::Timeline>& timelines);

} // namespace relvano
