/*
 * Turns the animation folder's JSON files into checked timelines that are looked up by name.
 * loadTimelines() lists and sorts the files, loadTimeline() opens each with a JsonReader, and
 * readTimeline() checks the document and builds the result, which then moves into the library.
 * Problems are gathered as messages rather than ending the work at the first one, so one run
 * reports as many as it can.
 */
#include "engine/Timeline.h"

#include "engine/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace eng {

using nlohmann::json;

const TimelineSequence* Timeline::find(std::string_view sequence) const {
    const int i = indexOf(sequence);
    return i < 0 ? nullptr : &sequences[static_cast<std::size_t>(i)];
}

// An exact, case-sensitive search from the front; readTimeline() refuses repeated sequence names,
// so a loaded timeline has at most one match.
int Timeline::indexOf(std::string_view sequence) const {
    for (std::size_t i = 0; i < sequences.size(); ++i)
        if (sequences[i].name == sequence) return static_cast<int>(i);
    return -1;
}

bool loadTimeline(const std::filesystem::path& file, Timeline& out, std::vector<std::string>& errors,
                  std::string_view shownAs) {
    JsonReader r(shownAs.empty() ? file.generic_string() : std::string(shownAs), errors);
    if (!r.open(file)) return false;
    return readTimeline(r, file.stem().string(), out);
}

bool readTimeline(JsonReader& r, std::string defaultName, Timeline& out) {
    constexpr long long kMaxFrame = 1'000'000;
    // The reader must already have opened its document, because the root is used without a check.
    const json& doc = *r.root();
    if (!doc.is_object()) {
        r.fail("", "expected an object, got " + describeJson(doc));
        return false;
    }
    r.checkKnownKeys(doc, "", {"name", "frameRate", "frameCount", "sequences"});

    // Built apart and moved into the result only at the end, so a failed read leaves the caller's
    // timeline as it was.
    Timeline t;
    t.name = std::move(defaultName);
    if (r.readString(doc, "name", "", t.name) && t.name.empty())
        r.fail("name", "expected a non-empty string");
    r.readFloat(doc, "frameRate", "", t.frameRate, 0.1, 1000.0);
    const bool frameCountGiven = r.readInt(doc, "frameCount", "", t.frameCount, 1, kMaxFrame);

    auto list = doc.find("sequences");
    if (list == doc.end()) {
        r.fail("sequences", "missing");
    } else if (!list->is_array()) {
        r.fail("sequences", "expected an array, got " + describeJson(*list));
    } else {
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = jsonIndexPath("sequences", i);
            const json& s = (*list)[i];
            if (!s.is_object()) {
                r.fail(where, "expected an object, got " + describeJson(s));
                continue;
            }
            r.checkKnownKeys(s, where, {"name", "first", "last"});
            TimelineSequence seq;
            // Comparing the count afterwards lets one entry report all its faulty keys, yet keeps
            // the range checks below away from values that were not read properly.
            const int before = r.problemCount();
            if (!s.contains("name")) {
                r.fail(where + ".name", "missing");
            } else if (r.readString(s, "name", where, seq.name)) {
                if (seq.name.empty())
                    r.fail(where + ".name", "expected a non-empty string");
                else if (!seen.insert(seq.name).second)
                    r.fail(where + ".name", "a second sequence named " + seq.name);
            }
            for (const char* key : {"first", "last"}) {
                // The first letter alone picks the member, so another key added to this list would
                // land in last unless it began with f.
                int& slot = key[0] == 'f' ? seq.first : seq.last;
                if (!s.contains(key))
                    r.fail(where + "." + key, "missing");
                else
                    r.readInt(s, key, where, slot, 0, kMaxFrame);
            }
            if (r.problemCount() != before) continue;
            if (seq.first > seq.last) {
                r.fail(where,
                       "first " + std::to_string(seq.first) + " is after last " + std::to_string(seq.last));
                continue;
            }
            // Since last is inclusive, a timeline of 24 frames accepts 23 and refuses 24.
            if (frameCountGiven && seq.last >= t.frameCount) {
                r.fail(where, "last " + std::to_string(seq.last) + " is past the timeline's " +
                                  std::to_string(t.frameCount) + " frames");
                continue;
            }
            t.sequences.push_back(std::move(seq));
        }
    }
    // Faulty sequences were skipped above only so that the rest could be checked; a single problem
    // still rejects the whole file.
    if (!r.ok()) return false;
    if (!frameCountGiven) {
        t.frameCount = 0;
        // Sequences ending at 23 and 47 give 48 frames; an empty list leaves 0.
        for (const TimelineSequence& s : t.sequences)
            t.frameCount = std::max(t.frameCount, s.last + 1);
    }
    out = std::move(t);
    return true;
}

bool TimelineLibrary::add(Timeline timeline) {
    // The key is a copy because the timeline, its name included, is moved in the same call.
    std::string key = timeline.name;
    return timelines_.emplace(std::move(key), std::move(timeline)).second;
}

const Timeline* TimelineLibrary::find(std::string_view name) const {
    auto it = timelines_.find(name);
    return it == timelines_.end() ? nullptr : &it->second;
}

bool loadTimelines(const std::filesystem::path& contentDir, TimelineLibrary& library,
                   std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const fs::path dir = contentDir / "data" / "animations";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back("data/animations: missing folder");
        return false;
    }
    std::vector<fs::path> files;
    // The error code stops the loop both when the folder cannot be opened and when a step fails,
    // and the check after it tells a failure from a normal end. Subfolders are not entered.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        errors.push_back("data/animations: cannot be listed (" + ec.message() + ")");
        return false;
    }
    // Directory order is unspecified; sorting fixes the order of messages and which of two
    // timelines with the same name is kept.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& f : files) {
        const std::string shown = "data/animations/" + f.filename().string();
        Timeline t;
        // A bad file does not stop the others, so the library may hold good timelines even when
        // the result is false.
        if (!loadTimeline(f, t, errors, shown)) {
            ok = false;
            continue;
        }
        // Kept for the message below, as t has been moved from by then.
        const std::string name = t.name;
        if (!library.add(std::move(t))) {
            errors.push_back(shown + ": name: a second timeline named " + name);
            ok = false;
        }
    }
    return ok;
}

} // namespace eng
