// The save slot: the name every stored key of the game is formed with, chosen once at launch from
// the build's save-slot mode, so development builds can play on their own or throw-away slots while
// the release build always plays on "save_kelmo". Also the development read-out of the stored
// outside-station train time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class PrefsStore;
}

namespace relvano {

// The save-slot mode (the game manager's saveNameData); the numbers are part of the build setting.
enum class SaveNameList : int {
    RELEASE_SAVE = 0,
    CHANGING_EVERY_PLAY = 1,
    DEBUG1 = 2,
    DEBUG2,
    DEBUG3,
    DEBUG4,
    DEBUG5,
    DEBUG6,
    DEBUG7,
    DEBUG8,
    DEBUG9,
    DEBUG10,
    DEBUG11,
    DEBUG12,
    DEBUG13,
    DEBUG14,
    DEBUG15,
    DEBUG16,
    DEBUG17,
    DEBUG18,
    DEBUG19,
    DEBUG20 = 21,
};

// The default release slot (the game manager's save_file_name_key holds the one in use).
inline constexpr std::string_view kReleaseSaveFileName = "save_kelmo";

// The release slot in use: the game manager's save_file_name_key as of its last slot choice
// (kReleaseSaveFileName before one). SecurePrefs.GetOriginalSaveFilename answers with it.
std::string releaseSaveFileName();

// "RELEASE_SAVE", "CHANGING_EVERY_PLAY", "DEBUG1" ... "DEBUG20"; empty for a value outside the list.
std::string saveNameListName(SaveNameList mode);
// The mode of an upper-case name; nothing for a name outside the list.
std::optional<SaveNameList> saveNameListFromName(std::string_view name);

// The mode this build was configured with (RELVANO_SAVE_NAME_DATA).
SaveNameList buildSaveNameData();

// Chooses the slot for this launch and logs "SAVE_DATA_IS: " + slot:
//   RELEASE_SAVE         releaseName (the game manager's save_file_name_key, "save_kelmo")
//   CHANGING_EVERY_PLAY  "saveName_temp" + n, n = the stored int "changingKey" (0 when absent); n + 1 is
//                        stored and saved at once, so the next launch gets a fresh slot even if this
//                        one ends in a crash
//   DEBUGn               "debugn"
// A mode outside the list (a bad scene value) is logged and plays on the release slot.
// An empty release name falls back to kReleaseSaveFileName: the slot name starts every key.
std::string chooseSaveSlot(SaveNameList mode, eng::PrefsStore& store,
                           std::string_view releaseName = kReleaseSaveFileName);

// The game manager's slot choice at its creation: chooseSaveSlot on the current runtime's store,
// remembering releaseName as the release slot in use; its result goes into GameVars.saveFileName.
// Without a runtime nothing is stored and the release slot is returned.
std::string CHECK_FOR_FILE_SAVEDNAME(SaveNameList mode = buildSaveNameData(),
                                     std::string_view releaseName = kReleaseSaveFileName);

// The game manager's debug text: " : day : month : year : hour : minute" from the stored ints
// slot + "departureTimeDay" ... slot + "departureTimeMin" (absent ones read 0).
std::string CheckDebug(const eng::PrefsStore& store, std::string_view slot);

} // namespace relvano
