/*
 * Turns the station file's JSON into a StationListDef, then separately checks the weapon names in
 * it against a weapon list. readStationList walks the document and hands each record to the field
 * readers, which share one ContentFile through Reader, so problems pile up there instead of
 * stopping at the first. checkJourney then applies the rules that span several records. The
 * caller's definition is replaced only if no problem was counted, and checkBagWeaponsInCatalogue
 * expects a definition that has already been loaded.
 */
#include "scene/StationContent.h"

#include "scene/ContentFields.h"
#include "scene/ContentFile.h"

namespace relvano {
namespace {

using nlohmann::json;

// Typed, range-checked field readers over one content file. An absent field keeps its default.
class Reader final {
public:
    // Keeps only a reference, so the ContentFile must outlive the Reader.
    explicit Reader(ContentFile& file) : file_(file) {}

    void integer(const json& o, std::string_view key, const std::string& path, int& out, int lo, int hi) {
        file_.readInt(o, key, path, out, lo, hi);
    }

    void number(const json& o, std::string_view key, const std::string& path, float& out, float lo,
                float hi) {
        file_.readFloat(o, key, path, out, lo, hi);
    }

    void boolean(const json& o, std::string_view key, const std::string& path, bool& out) {
        contentFields::readBool(file_, o, key, path, out);
    }

    void text(const json& o, std::string_view key, const std::string& path, std::string& out) {
        file_.readString(o, key, path, out);
    }

    // The object under key, or nullptr (reported when required or of the wrong type).
    const json* object(const json& o, std::string_view key, const std::string& path, bool required) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) file_.problem(fieldPath(path, key), "missing");
            return nullptr;
        }
        // The required flag matters only for an absent key; a value of the wrong type is reported
        // either way.
        if (!it->is_object()) {
            file_.problem(fieldPath(path, key), "expected an object");
            return nullptr;
        }
        // Points into the parsed document rather than at a copy, so it is valid only while that
        // document exists unchanged.
        return &*it;
    }

    ContentFile& file() { return file_; }

private:
    ContentFile& file_;
};

// Serves both a station's ZOMBY object and the top-level northAveZombies. Each weight is held to
// its own range, and nothing here asks the weights to add up to a given total.
void readZomby(Reader& r, const json& o, const std::string& path, ZombyLevelProperties& z) {
    // The key list and the reads below it go together: a new field needs an entry in both, or its
    // key counts as unknown. The same holds for the survivor and station readers.
    r.file().checkKnownKeys(o, path,
                            {"zombyMaxGenStation", "prcentZomby1", "prcentFormal", "prcentGirl",
                             "prcentClown", "prcentPolice", "prcentSadako", "prcentLolo",
                             "prcentPoliceStrong"});
    r.integer(o, "zombyMaxGenStation", path, z.zombyMaxGenStation, 0, 50);
    r.integer(o, "prcentZomby1", path, z.prcentZomby1, 0, kMaxZombieWeight);
    r.integer(o, "prcentFormal", path, z.prcentFormal, 0, kMaxZombieWeight);
    r.integer(o, "prcentGirl", path, z.prcentGirl, 0, kMaxZombieWeight);
    r.integer(o, "prcentClown", path, z.prcentClown, 0, kMaxZombieWeight);
    r.integer(o, "prcentPolice", path, z.prcentPolice, 0, kMaxZombieWeight);
    r.integer(o, "prcentSadako", path, z.prcentSadako, 0, kMaxZombieWeight);
    r.integer(o, "prcentLolo", path, z.prcentLolo, 0, kMaxZombieWeight);
    r.integer(o, "prcentPoliceStrong", path, z.prcentPoliceStrong, 0, kMaxZombieWeight);
}

// Both limits accept 0 to 20 and are ranged separately, with no rule comparing one with the other.
void readSurvivor(Reader& r, const json& o, const std::string& path, SurvivorLevelProperties& s) {
    r.file().checkKnownKeys(
        o, path,
        {"survivorMaxGen", "survivorMaxGenStation", "survivorGirl", "survivorFat", "survivorWatchGuy"});
    r.integer(o, "survivorMaxGen", path, s.survivorMaxGen, 0, 20);
    r.integer(o, "survivorMaxGenStation", path, s.survivorMaxGenStation, 0, 20);
    r.boolean(o, "survivorGirl", path, s.survivorGirl);
    r.boolean(o, "survivorFat", path, s.survivorFat);
    r.boolean(o, "survivorWatchGuy", path, s.survivorWatchGuy);
}

// Fills a record that already holds its defaults. Fields are ranged one at a time first, and the
// rules that join two fields come last, because they need both values in place.
void readStation(Reader& r, const json& o, const std::string& path, StationLevelProperties& s) {
    r.file().checkKnownKeys(o, path,
                            {"stationName",
                             "ZOMBY",
                             "SURVIVOR",
                             "weaponToUnlockName",
                             "weaponToUnlckNme2",
                             "hasZombieStation",
                             "hasDuckStation",
                             "isEndingStation",
                             "hasSurvivorStation",
                             "isSurpriseStation",
                             "isRandomSurvivorOrZom",
                             "secondsOpenDoor",
                             "hasTank",
                             "tankStartSecApearance",
                             "hasTankTwiceApearance",
                             "hasTankTriceApearance",
                             "hasTankFourthApearance",
                             "hasDila",
                             "dilaApearEverySec",
                             "hasVirusFog",
                             "virusFogStartApearance",
                             "virusFogMultipleApearance",
                             "virusFog2ndApearAfterSec",
                             "hasSubway",
                             "isRandomSubwayApearance",
                             "rndSbwayOnUnlockStation",
                             "intervalZombyGenOnStation",
                             "duckCountStation",
                             "timeBeforeNextStopStation"});
    // The result of readString guards the emptiness test, so a name that could not be read is not
    // also reported as empty. This is the one plain field a record must carry.
    if (!o.contains("stationName"))
        r.file().problem(fieldPath(path, "stationName"), "missing");
    else if (r.file().readString(o, "stationName", path, s.stationName) && s.stationName.empty())
        r.file().problem(fieldPath(path, "stationName"), "must not be empty");
    // The object itself is required but the fields inside it are not: an empty ZOMBY object passes
    // and leaves the defaults as they were.
    if (const json* z = r.object(o, "ZOMBY", path, true)) readZomby(r, *z, fieldPath(path, "ZOMBY"), s.ZOMBY);
    if (const json* v = r.object(o, "SURVIVOR", path, true))
        readSurvivor(r, *v, fieldPath(path, "SURVIVOR"), s.SURVIVOR);
    // Both weapon names are optional. An empty one counts as no weapon, and
    // checkBagWeaponsInCatalogue skips it.
    r.text(o, "weaponToUnlockName", path, s.weaponToUnlockName);
    r.text(o, "weaponToUnlckNme2", path, s.weaponToUnlckNme2);

    r.boolean(o, "hasZombieStation", path, s.hasZombieStation);
    r.boolean(o, "hasDuckStation", path, s.hasDuckStation);
    r.boolean(o, "isEndingStation", path, s.isEndingStation);
    r.boolean(o, "hasSurvivorStation", path, s.hasSurvivorStation);
    r.boolean(o, "isSurpriseStation", path, s.isSurpriseStation);
    r.boolean(o, "isRandomSurvivorOrZom", path, s.isRandomSurvivorOrZom);
    r.number(o, "secondsOpenDoor", path, s.secondsOpenDoor, 0.f, 600.f);

    r.boolean(o, "hasTank", path, s.hasTank);
    r.number(o, "tankStartSecApearance", path, s.tankStartSecApearance, 0.f, 3600.f);
    r.boolean(o, "hasTankTwiceApearance", path, s.hasTankTwiceApearance);
    r.boolean(o, "hasTankTriceApearance", path, s.hasTankTriceApearance);
    r.boolean(o, "hasTankFourthApearance", path, s.hasTankFourthApearance);
    r.boolean(o, "hasDila", path, s.hasDila);
    r.integer(o, "dilaApearEverySec", path, s.dilaApearEverySec, 0, 3600);
    r.boolean(o, "hasVirusFog", path, s.hasVirusFog);
    r.integer(o, "virusFogStartApearance", path, s.virusFogStartApearance, 0, 3600);
    r.boolean(o, "virusFogMultipleApearance", path, s.virusFogMultipleApearance);
    r.integer(o, "virusFog2ndApearAfterSec", path, s.virusFog2ndApearAfterSec, 0, 3600);
    r.boolean(o, "hasSubway", path, s.hasSubway);
    r.boolean(o, "isRandomSubwayApearance", path, s.isRandomSubwayApearance);
    r.integer(o, "rndSbwayOnUnlockStation", path, s.rndSbwayOnUnlockStation, 0, 100);
    r.number(o, "intervalZombyGenOnStation", path, s.intervalZombyGenOnStation, 0.f, 60.f);
    r.integer(o, "duckCountStation", path, s.duckCountStation, 0, 100);
    // The range starts at 1, while the other whole numbers read directly into the record start at
    // 0, so a zero wait is reported.
    r.integer(o, "timeBeforeNextStopStation", path, s.timeBeforeNextStopStation, 1, 3600);

    // The tank's first attack and the tongue boss's delay (which varies by 2 s either way) must
    // come after the stretch begins.
    if (s.hasTank && s.tankStartSecApearance <= 0.f)
        r.file().problem(fieldPath(path, "tankStartSecApearance"), "must be above 0 when hasTank is set");
    // The range above admits 0 so that records without the boss can leave the delay at zero; only
    // hasDila raises the floor. Given the 2 s variation, a delay of 1 could come out as 1 - 2 = -1
    // s, while 2 gives 0 at the earliest. The test looks at the stored value, so it also catches a
    // default left in place by an absent key.
    if (s.hasDila && s.dilaApearEverySec < 2)
        r.file().problem(fieldPath(path, "dilaApearEverySec"), "must be at least 2 when hasDila is set");
}

// Works on the finished definition, in which every entry of the JSON list has a record, even a
// faulty one. That keeps the indices in its messages equal to those in the file.
void checkJourney(ContentFile& file, const StationListDef& def) {
    const auto& list = def.eachStationProperties;
    const int n = static_cast<int>(list.size());
    // Indices start at 0, so reaching index kStationsReached - 1 takes kStationsReached records.
    // Longer lists are accepted.
    if (n < kStationsReached)
        file.problem("eachStationProperties", std::to_string(n) + " records; the journey reaches index " +
                                                  std::to_string(kStationsReached - 1) + ", so at least " +
                                                  std::to_string(kStationsReached) + " are needed");
    // Counts every ending flag, misplaced ones included. With five records and a flag only on
    // index 2, that record is reported as too early, but the rule about having no ending stays
    // quiet because the count is 1.
    int endings = 0;
    for (int i = 0; i < n; ++i) {
        if (!list[static_cast<std::size_t>(i)].isEndingStation) continue;
        ++endings;
        if (i != n - 1)
            file.problem(
                fieldPath(indexPath("eachStationProperties", static_cast<std::size_t>(i)), "isEndingStation"),
                "only the last record may end the journey (the train leaves every other station "
                "for the record after it)");
    }
    // The test on n keeps an empty list from also being told that it lacks an ending.
    if (n > 0 && endings == 0)
        file.problem("eachStationProperties", "no record carries isEndingStation (the journey needs an end)");
    // Names and records are matched by position, so the two lists must be equally long. If
    // stationNames is absent, its count here is 0 and this is reported on top of the missing key.
    if (def.stationNames.size() != list.size())
        file.problem("stationNames", std::to_string(def.stationNames.size()) + " names for " +
                                         std::to_string(n) + " records (one display name per record)");
}

} // namespace

bool loadStationList(const std::filesystem::path& contentDir, StationListDef& out,
                     std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, std::string(kStationsFile), problems);
    return readStationList(file, out);
}

bool readStationList(ContentFile& file, StationListDef& out) {
    const json* root = file.root();
    // Without a parsed root there is nothing to read, so the function fails before touching out.
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"stationNames\", \"northAveZombies\" and "
                         "\"eachStationProperties\"");
        return false;
    }
    Reader r(file);
    // Everything is read into this local definition, so a failed read leaves the caller's list as
    // it was.
    StationListDef def;
    file.checkKnownKeys(*root, "", {"stationNames", "northAveZombies", "eachStationProperties"});

    auto names = root->find("stationNames");
    if (names == root->end()) {
        file.problem("stationNames", "missing");
    } else if (!names->is_array()) {
        file.problem("stationNames", "expected a list of names");
    } else {
        for (std::size_t i = 0; i < names->size(); ++i) {
            const json& nm = (*names)[i];
            const bool ok = nm.is_string() && !nm.get<std::string>().empty();
            if (!ok) file.problem(indexPath("stationNames", i), "expected a name");
            // A bad name still takes its place as an empty string. For "A", 7, "C" the list
            // becomes "A", "", "C": index 1 is reported once, and the count still agrees with
            // three records.
            def.stationNames.push_back(ok ? nm.get<std::string>() : std::string());
        }
    }

    if (const json* z = r.object(*root, "northAveZombies", "", true))
        readZomby(r, *z, "northAveZombies", def.northAveZombies);

    auto list = root->find("eachStationProperties");
    if (list == root->end()) {
        file.problem("eachStationProperties", "missing (the station list)");
    } else if (!list->is_array()) {
        file.problem("eachStationProperties", "expected a list of station records");
    } else {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& st = (*list)[i];
            const std::string path = indexPath("eachStationProperties", i);
            // A new record for each station, so absent fields fall back to the defaults and not to
            // the previous station's values.
            StationLevelProperties rec;
            if (!st.is_object())
                file.problem(path, "expected a station record");
            else
                readStation(r, st, path, rec);
            // Added even when the entry is not an object, so later records keep their index and
            // the count rules see the true length. Such a record can do no harm, because its
            // problem already makes the whole read fail.
            def.eachStationProperties.push_back(std::move(rec));
        }
        // Runs only when the list is an array; otherwise the missing or mistyped key would bring a
        // string of follow-on problems about its length and ending.
        checkJourney(file, def);
    }

    // The single point where problems turn into failure: the readers above report and carry on, so
    // an author sees all of a file's faults in one run.
    if (file.problemCount() > 0) return false;
    out = std::move(def);
    return true;
}

} // namespace relvano

namespace relvano {

// Only weapons from index 2 onward count as unlockable. With a list of a, b, c, d, a station
// offering "b" is reported even though the weapon exists, and the message lists "c, d" as the
// choices.
bool checkBagWeaponsInCatalogue(const StationListDef& stations, const std::vector<WeaponSpecs>& weapons,
                                std::vector<ContentProblem>& problems) {
    // The result compares the length before and after, so problems already in the vector from
    // earlier checks do not make this one fail.
    const std::size_t before = problems.size();
    std::string offered;
    for (std::size_t i = 2; i < weapons.size(); ++i)
        offered.append(offered.empty() ? "" : ", ").append(weapons[i].name);
    const auto check = [&](const std::string& name, std::size_t index, std::string_view field) {
        if (name.empty()) return;
        bool found = false;
        // Names must match exactly, including case. With two weapons or fewer the loop never runs,
        // so every non-empty name is reported.
        for (std::size_t i = 2; i < weapons.size() && !found; ++i)
            found = weapons[i].name == name;
        if (!found)
            problems.push_back({std::string(kStationsFile) + ": " +
                                fieldPath(indexPath("eachStationProperties", index), field) + ": \"" + name +
                                "\" is not a weapon a bag can unlock (" + offered + ")"});
    };
    const auto& list = stations.eachStationProperties;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The two fields are checked independently, so one station can add two problems, each
        // naming its own field.
        check(list[i].weaponToUnlockName, i, "weaponToUnlockName");
        check(list[i].weaponToUnlckNme2, i, "weaponToUnlckNme2");
    }
    return problems.size() == before;
}

} // namespace relvano
