// A character's frame timeline as the animation data describes it: one run of numbered frames
// (0..frameCount-1) at a frame rate, cut into named sequences ("idle_pamalo" = frames 0..23).
// Loaded from data/animations/*.json; the library hands them to frame animations by name.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TimelineSequence {
    std::string name;
    int first = 0; // inclusive
    int last = 0;  // inclusive
};

struct Timeline {
    std::string name; // defaults to the file's stem
    float frameRate = 30.f;
    int frameCount = 0; // defaults to one past the last frame any sequence uses
    std::vector<TimelineSequence> sequences;

    const TimelineSequence* find(std::string_view sequence) const;
    int indexOf(std::string_view sequence) const;
};

// Reads one timeline file. shownAs names the file in messages ("data/animations/yelma.json");
// empty means the path as given. On any problem, adds one message per problem
// ("data/animations/yelma.json: sequences[2].last: expected an integer"), leaves out untouched
// and returns false.
bool loadTimeline(const std::filesystem::path& file, Timeline& out, std::vector<std::string>& errors,
                  std::string_view shownAs = {});
// The same from a file already opened; defaultName is the name when the file gives none.
class JsonReader;
bool readTimeline(JsonReader& reader, std::string defaultName, Timeline& out);

// The timelines the game knows, by name. Pointers handed out stay valid until clear().
class TimelineLibrary final {
public:
    // False (and nothing changes) when a timeline of that name is already there.
    bool add(Timeline timeline);
    const Timeline* find(std::string_view name) const;
    std::size_t size() const { return timelines_.size(); }
    void clear() { timelines_.clear(); }

private:
    std::map<std::string, Timeline, std::less<>> timelines_;
};

// Loads every contentDir/data/animations/*.json (in name order) into the library, naming files
// relative to contentDir. Files with problems add nothing; returns false if any file had one.
bool loadTimelines(const std::filesystem::path& contentDir, TimelineLibrary& library,
                   std::vector<std::string>& errors);

} // namespace eng
