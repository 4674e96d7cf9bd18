#include "engine/Timeline.h"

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

int Timeline::indexOf(std::string_view sequence) const {
    for (std::size_t i = 0; i < sequences.size(); ++i)
        if (sequences[i].name == sequence) return static_cast<int>(i);
    return -1;
}

namespace {

struct Reader {
    std::string file;
    std::vector<std::string>& errors;
    bool ok = true;

    void fail(const std::string& where, const std::string& what) {
        errors.push_back(file + ": " + (where.empty() ? "" : where + ": ") + what);
        ok = false;
    }

    bool readInt(const json& obj, const char* key, const std::string& where, int& out) {
        const json& v = obj.at(key);
        if (!v.is_number_integer()) {
            fail(where, "expected an integer");
            return false;
        }
        const auto n = v.get<long long>();
        if (n < 0 || n > 1'000'000) {
            fail(where, "expected 0 or more (at most 1000000), got " + std::to_string(n));
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    void unknownKeys(const json& obj, std::initializer_list<const char*> known, const std::string& where) {
        for (const auto& item : obj.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
                fail(where.empty() ? key : where + "." + key, "unknown field");
        }
    }
};

} // namespace

bool loadTimeline(const std::filesystem::path& file, Timeline& out, std::vector<std::string>& errors,
                  std::string_view shownAs) {
    Reader r{shownAs.empty() ? file.generic_string() : std::string(shownAs), errors};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        r.fail("", "cannot be read");
        return false;
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        r.fail("", "not valid JSON");
        return false;
    }
    if (!doc.is_object()) {
        r.fail("", "expected an object");
        return false;
    }
    r.unknownKeys(doc, {"name", "frameRate", "frameCount", "sequences"}, "");

    Timeline t;
    t.name = file.stem().string();
    if (doc.contains("name")) {
        if (!doc["name"].is_string() || doc["name"].get<std::string>().empty())
            r.fail("name", "expected a non-empty string");
        else
            t.name = doc["name"].get<std::string>();
    }
    if (doc.contains("frameRate")) {
        const json& v = doc["frameRate"];
        if (!v.is_number())
            r.fail("frameRate", "expected a number");
        else if (!(v.get<double>() > 0.0 && v.get<double>() <= 1000.0))
            r.fail("frameRate", "expected a rate above 0 (at most 1000)");
        else
            t.frameRate = v.get<float>();
    }
    bool frameCountGiven = false;
    if (doc.contains("frameCount")) {
        frameCountGiven = r.readInt(doc, "frameCount", "frameCount", t.frameCount);
        if (frameCountGiven && t.frameCount == 0) {
            r.fail("frameCount", "expected at least 1 frame");
            frameCountGiven = false;
        }
    }

    if (!doc.contains("sequences")) {
        r.fail("sequences", "missing");
    } else if (!doc["sequences"].is_array()) {
        r.fail("sequences", "expected an array");
    } else {
        std::set<std::string, std::less<>> seen;
        const json& list = doc["sequences"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "sequences[" + std::to_string(i) + "]";
            const json& s = list[i];
            if (!s.is_object()) {
                r.fail(where, "expected an object");
                continue;
            }
            r.unknownKeys(s, {"name", "first", "last"}, where);
            TimelineSequence seq;
            bool good = true;
            if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
                r.fail(where + ".name", s.contains("name") ? "expected a non-empty string" : "missing");
                good = false;
            } else {
                seq.name = s["name"].get<std::string>();
                if (!seen.insert(seq.name).second) {
                    r.fail(where + ".name", "a second sequence named " + seq.name);
                    good = false;
                }
            }
            for (const char* key : {"first", "last"}) {
                int& slot = key[0] == 'f' ? seq.first : seq.last;
                if (!s.contains(key)) {
                    r.fail(where + "." + key, "missing");
                    good = false;
                } else if (!r.readInt(s, key, where + "." + key, slot)) {
                    good = false;
                }
            }
            if (!good) continue;
            if (seq.first > seq.last) {
                r.fail(where,
                       "first " + std::to_string(seq.first) + " is after last " + std::to_string(seq.last));
                continue;
            }
            if (frameCountGiven && seq.last >= t.frameCount) {
                r.fail(where, "last " + std::to_string(seq.last) + " is past the timeline's " +
                                  std::to_string(t.frameCount) + " frames");
                continue;
            }
            t.sequences.push_back(std::move(seq));
        }
    }
    if (!r.ok) return false;
    if (!frameCountGiven) {
        t.frameCount = 0;
        for (const TimelineSequence& s : t.sequences)
            t.frameCount = std::max(t.frameCount, s.last + 1);
    }
    out = std::move(t);
    return true;
}

bool TimelineLibrary::add(Timeline timeline) {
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
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        errors.push_back("data/animations: cannot be listed (" + ec.message() + ")");
        return false;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& f : files) {
        const std::string shown = "data/animations/" + f.filename().string();
        Timeline t;
        if (!loadTimeline(f, t, errors, shown)) {
            ok = false;
            continue;
        }
        const std::string name = t.name;
        if (!library.add(std::move(t))) {
            errors.push_back(shown + ": name: a second timeline named " + name);
            ok = false;
        }
    }
    return ok;
}

} // namespace eng
