// Tamper-evident preferences: a value stored through SecurePrefs keeps, beside it, an MD5 digest of
// the value mixed with the game's private key and a salt picked at random, and a read whose digest
// does not match gives the caller's default instead of the edited value.
//
// This is tamper-evidence against casual edits of the save file, not a security boundary. The key
// and salts are compiled into the game, MD5 is a fast and broken hash, and anyone who reads the
// binary can write matching digests. Never rely on it to protect anything of value.
//
// For a value under key K the store holds:
//   K                        the value itself (int, float or string), readable by plain reads too
//   K + "_encryption_check"  32 lowercase hex digits: Md5(type + "_" + privateKey + "_" + salt + "_" + text)
//   K + "_used_key"          the index into `keys` of the salt used
// The private key and the salt list are build settings (cmake/Settings.cmake). Changing either makes
// every value stored under the old ones read as its default; nothing is lost from the store, and
// putting the old settings back makes those values readable again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class PrefsStore;
}

namespace relvano {

class SecurePrefs final {
public:
    SecurePrefs() = delete;

    // Secret mixed into every digest (32 characters) and the salt list; both start as the build's
    // settings. Never log or display them.
    static std::string privateKey;
    static std::vector<std::string> keys;

    static std::string Md5(std::string_view text);

    // Writes the two companion keys of key for a value of the given type ("int", "float", "string")
    // whose check text is value. With no salt configured nothing is written, so the value reads as
    // the default (and an error is logged once).
    static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
    // True exactly when the stored digest of key matches value under the stored salt index. A missing
    // digest, a digest of another type, or a salt index outside `keys` do not verify.
    static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // The stored value when it verifies, else the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Only the value key is looked at; a value written plainly counts even though it does not verify.
    static bool HasKey(std::string_view key);
    // Removes the value and both companions.
    static void DeleteKey(std::string_view key);

    // The release slot name: the game manager's save_file_name_key ("save_kelmo").
    static std::string GetOriginalSaveFilename();

    // The check texts of the value types. A float checks the whole part of its thousandfold, so
    // values that differ below a thousandth share one digest (0.0015 and 0.0019 both check "1").
    static std::string intText(int value);
    static std::string floatText(float value);

    // The store the operations work on: the one set here, else the current runtime's preferences.
    // With neither, writes do nothing and reads give their defaults. The store is not owned; set it
    // back to nullptr before it goes away.
    static void setStore(eng::PrefsStore* store);
    // Where the salt index of each write comes from: a uniform draw in [0, 1]. Empty (the default)
    // uses the game's rule random source when a runtime exists.
    static void setRandomSource(std::function<float()> source);

    // Makes SecurePrefs.Md5, SecurePrefs.GetInt ... reachable by name (console, scenario scripts).
    // Safe to call more than once.
    static void registerClass();
};

} // namespace relvano
