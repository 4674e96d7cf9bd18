/*
 * Turns the build's save-slot mode into the slot name that stored keys begin with.
 * CHECK_FOR_FILE_SAVEDNAME records the release name, then lets chooseSaveSlot pick the slot using
 * the current runtime's store. Only the mode that changes every play writes to the store. The name
 * conversions and CheckDebug are separate helpers that store nothing.
 */
#include "persistence/SaveSlot.h"

#include "persistence/StoredKeys.h"

#include "PersistenceBuildSettings.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <climits>

namespace relvano {
namespace {

constexpr int kFirstDebug = static_cast<int>(SaveNameList::DEBUG1);
constexpr int kLastDebug = static_cast<int>(SaveNameList::DEBUG20);

// A mode can be cast from any int, so it is checked against the list; one range is enough because
// the values run from 0 to 21 without gaps.
bool inList(SaveNameList mode) {
    const int v = static_cast<int>(mode);
    return v >= static_cast<int>(SaveNameList::RELEASE_SAVE) && v <= kLastDebug;
}

} // namespace

std::string saveNameListName(SaveNameList mode) {
    switch (mode) {
    case SaveNameList::RELEASE_SAVE:
        return "RELEASE_SAVE";
    case SaveNameList::CHANGING_EVERY_PLAY:
        return "CHANGING_EVERY_PLAY";
    default:
        break;
    }
    if (!inList(mode)) return {};
    // DEBUG1 has the value 2, so 2 - 2 + 1 gives "DEBUG1" and 21 gives "DEBUG20".
    return "DEBUG" + std::to_string(static_cast<int>(mode) - kFirstDebug + 1);
}

std::optional<SaveNameList> saveNameListFromName(std::string_view name) {
    // Searching through saveNameListName keeps both directions in step. The match is exact, so
    // "debug1" finds nothing.
    for (int v = static_cast<int>(SaveNameList::RELEASE_SAVE); v <= kLastDebug; ++v)
        if (saveNameListName(static_cast<SaveNameList>(v)) == name) return static_cast<SaveNameList>(v);
    return std::nullopt;
}

namespace {

// Built on first use, so it is ready even for a call made during static initialisation; the
// reference lets the slot choice replace it.
std::string& releaseSlot() {
    static std::string name(kReleaseSaveFileName);
    return name;
}

} // namespace

std::string releaseSaveFileName() {
    return releaseSlot();
}

SaveNameList buildSaveNameData() {
    return static_cast<SaveNameList>(build::kSaveNameData);
}

std::string chooseSaveSlot(SaveNameList mode, eng::PrefsStore& store, std::string_view releaseName) {
    if (!inList(mode)) {
        eng::Log::warning("unknown save-slot mode " + std::to_string(static_cast<int>(mode)) +
                          "; playing on the release slot");
        // Replaced before the branches below, so a bad mode neither touches the counter nor forms
        // a debug name.
        mode = SaveNameList::RELEASE_SAVE;
    }

    std::string slot;
    if (mode == SaveNameList::RELEASE_SAVE) {
        slot = releaseName.empty() ? kReleaseSaveFileName : releaseName;
    } else if (mode == SaveNameList::CHANGING_EVERY_PLAY) {
        // A stored 4 gives "saveName_temp4" and leaves 5 for the next launch.
        const int n = store.getInt(kChangingKey, 0);
        slot = "saveName_temp" + std::to_string(n);
        // Wraps rather than overflowing; two billion launches of one development build are not expected.
        store.setInt(kChangingKey, n == INT_MAX ? 0 : n + 1);
        // Kept at once: a launch that crashes before the batched write must not hand its slot on.
        store.save();
    } else {
        slot = "debug" + std::to_string(static_cast<int>(mode) - kFirstDebug + 1);
    }

    eng::Log::info("SAVE_DATA_IS: " + slot);
    return slot;
}

std::string CHECK_FOR_FILE_SAVEDNAME(SaveNameList mode, std::string_view releaseName) {
    // Recorded before the runtime check and for every mode, so releaseSaveFileName still gives the
    // release name while a debug slot is being played.
    releaseSlot() = releaseName.empty() ? kReleaseSaveFileName : releaseName;
    eng::Runtime* rt = eng::Runtime::current();
    if (rt == nullptr) {
        eng::Log::warning("save slot chosen with no runtime; playing on the release slot");
        return releaseSlot();
    }
    return chooseSaveSlot(mode, rt->prefs(), releaseSlot());
}

std::string CheckDebug(const eng::PrefsStore& store, std::string_view slot) {
    std::string text;
    // With nothing stored the text is " : 0 : 0 : 0 : 0 : 0"; numbers are not padded.
    for (const std::string& key :
         {keyDepartureTimeDay(slot), keyDepartureTimeMonth(slot), keyDepartureTimeYear(slot),
          keyDepartureTimeHour(slot), keyDepartureTimeMin(slot)})
        text.append(" : ").append(std::to_string(store.getInt(key, 0)));
    return text;
}

} // namespace relvano
