/*
 * Loads the animation timelines and tests each character's one against its trigger frames and the
 * sequences the weapons need. Problems are gathered as messages instead of stopping at the first,
 * so one run lists them together. The caller's list is filled only when a load adds no problem;
 * installTimelines then copies the result into the runtime.
 */
#include "player/CharacterTimelines.h"

#include "engine/Runtime.h"
#include "player/CharacterData.h"

#include <algorithm>
#include <string_view>

namespace relvano {

namespace {

std::string shownName(std::string_view timeline) {
    return "data/animations/" + std::string(timeline) + ".json";
}

} // namespace

void checkCharacterTimeline(int kind, const eng::Timeline& timeline, std::string_view shownAs,
                            std::vector<std::string>& problems) {
    // A sequence missing for several triggers is reported once per trigger row, and again below if
    // it is also a weapon sequence.
    const CharacterSpec& spec = characterSpec(kind);
    for (const FrameTriggerRow& row : frameTriggers(spec.frames)) {
        const eng::TimelineSequence* s = timeline.find(row.sequence);
        if (!s) {
            problems.push_back(std::string(shownAs) + ": sequences: no sequence named " +
                               std::string(row.sequence));
            continue;
        }
        // Both ends belong to the sequence: for one spanning 10 to 20, frame 20 passes and 21 is
        // reported.
        if (row.frame < s->first || row.frame > s->last)
            problems.push_back(std::string(shownAs) + ": " + std::string(row.op) + " at frame " +
                               std::to_string(row.frame) + " lies outside " + s->name + " (" +
                               std::to_string(s->first) + ".." + std::to_string(s->last) + ")");
    }
    // 18 weapons with three prefixes make 54 names; "injection" and "zombie" below bring the
    // required sequences to 56.
    for (std::string_view w : weapon::kAll)
        for (const char* prefix : {"idle_", "walk_", "attack_"}) {
            const std::string name = prefix + std::string(w);
            if (!timeline.find(name))
                problems.push_back(std::string(shownAs) + ": sequences: no sequence named " + name);
        }
    for (const char* name : {"injection", "zombie"})
        if (!timeline.find(name))
            problems.push_back(std::string(shownAs) + ": sequences: no sequence named " + name);
}

bool loadAnimationTimelines(const std::filesystem::path& contentDir, std::vector<eng::Timeline>& out,
                            std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    // The caller's list may already hold messages, so success is judged by growth from this count.
    const std::size_t before = problems.size();
    const fs::path dir = contentDir / "data" / "animations";
    std::error_code ec;
    std::vector<fs::path> files;
    // If the folder does not exist the list stays empty, and the character loop below reports all
    // four timelines as missing.
    if (fs::is_directory(dir, ec))
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) problems.push_back("data/animations: cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified. Sorting fixes the message order and decides which of two
    // files with the same timeline name is kept: the first by path.
    std::sort(files.begin(), files.end());

    std::vector<eng::Timeline> loaded;
    std::vector<std::string> broken; // stems of files already reported
    for (const fs::path& f : files) {
        eng::Timeline t;
        if (!eng::loadTimeline(f, t, problems, "data/animations/" + f.filename().string())) {
            broken.push_back(f.stem().string());
            continue;
        }
        const bool twice = std::any_of(loaded.begin(), loaded.end(),
                                       [&](const eng::Timeline& o) { return o.name == t.name; });
        if (twice) {
            problems.push_back("data/animations/" + f.filename().string() +
                               ": name: a second timeline named " + t.name);
            continue;
        }
        loaded.push_back(std::move(t));
    }
    // Timelines are matched by the name inside the file, but broken files by their file stem,
    // since a file that failed to load has no name to rely on.
    for (int kind = 0; kind < kCharacterCount; ++kind) {
        const std::string_view name = characterSpec(kind).timeline;
        auto it = std::find_if(loaded.begin(), loaded.end(),
                               [&](const eng::Timeline& t) { return t.name == name; });
        if (it != loaded.end())
            checkCharacterTimeline(kind, *it, shownName(name), problems);
        else if (std::find(broken.begin(), broken.end(), name) == broken.end())
            // A file already named as broken is not missing as well: one message per broken file.
            problems.push_back(shownName(name) + ": missing (the character's animation timeline)");
    }
    if (problems.size() != before) return false;
    // Reached only without new problems, so a failed load leaves the caller's list untouched.
    out = std::move(loaded);
    return true;
}

// Looking each name up first means a second call with the same timelines adds nothing.
void installTimelines(eng::Runtime& runtime, const std::vector<eng::Timeline>& timelines) {
    for (const eng::Timeline& t : timelines)
        if (!runtime.animations.timelines.find(t.name)) runtime.animations.timelines.add(t);
}

} // namespace relvano
