/*
 * Stores preferences together with a salted MD5 digest and gives a value back only if its digest
 * still matches. Each setter writes the plain value and then calls SaveEncryption, which adds the
 * digest and the index of the salt used under two companion keys. Each getter rebuilds the digest
 * from what it read through CheckEncryption and answers with the caller's default on a mismatch.
 * Setter and getter must therefore use the same type word and value text. The store and the random
 * source can be replaced; otherwise the current runtime supplies them.
 */
#include "persistence/SecurePrefs.h"

#include "persistence/Md5.h"
#include "persistence/SaveSlot.h"

#include "PersistenceBuildSettings.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace relvano {

// These feed every digest. Changing the private key, or a salt already in use, makes values saved
// with it read as their defaults; a salt added at the end leaves the stored indexes valid.
std::string SecurePrefs::privateKey = build::kPrivateKey;
std::vector<std::string> SecurePrefs::keys(std::begin(build::kSaltKeys), std::end(build::kSaltKeys));

namespace {

// Not owned: whoever sets it must keep it alive while it is in use.
eng::PrefsStore* gStore = nullptr;
std::function<float()> gRandomSource;

eng::PrefsStore* store() {
    // A store that was set wins over the runtime's, and callers must be ready for null when there
    // is neither.
    if (gStore != nullptr) return gStore;
    if (eng::Runtime* rt = eng::Runtime::current()) return &rt->prefs();
    eng::Log::warnOnce("SecurePrefs.noStore",
                       "secure preferences used with no preference store; nothing is kept");
    return nullptr;
}

float drawUnit() {
    // The same order as for the store: the source that was set, then the runtime's generator, then
    // a local one that keeps its sequence between calls.
    if (gRandomSource) return gRandomSource();
    if (eng::Runtime* rt = eng::Runtime::current()) return rt->random.value();
    // Outside a runtime (tools, early start-up) any spread of salts will do.
    static eng::Random fallback(0x5a17);
    return fallback.value();
}

// index = floor(r * n) for r in [0, 1], with r = 1 landing on the last salt rather than past it.
std::size_t pickSaltIndex(std::size_t count) {
    float r = drawUnit();
    // Written as a negated test so that NaN also becomes 0.
    if (!(r > 0.f)) r = 0.f;
    if (r > 1.f) r = 1.f;
    const auto index =
        static_cast<std::size_t>(std::floor(static_cast<double>(r) * static_cast<double>(count)));
    // With 5 salts, r = 0.5 gives index 2, and r = 1 gives 5, which is brought back to 4. count
    // must not be 0, or count - 1 would wrap; SaveEncryption rules that out first.
    return index < count ? index : count - 1;
}

std::string checkDigest(std::string_view type, std::string_view value, std::string_view salt) {
    std::string text;
    text.reserve(type.size() + SecurePrefs::privateKey.size() + salt.size() + value.size() + 3);
    // The hashed text is type_privateKey_salt_value. The type keeps the int 5 and the string "5"
    // apart, and any change to the order or the separators would invalidate stored digests.
    text.append(type)
        .append("_")
        .append(SecurePrefs::privateKey)
        .append("_")
        .append(salt)
        .append("_")
        .append(value);
    return md5Hex(text);
}

std::string checkKeyOf(std::string_view key) {
    return std::string(key) + "_encryption_check";
}
std::string usedKeyOf(std::string_view key) {
    return std::string(key) + "_used_key";
}

void describeSecurePrefs(eng::Describer& d) {
    // The console passes every argument, so the reads are described with their plain defaults.
    d.op("Md5", &SecurePrefs::Md5);
    d.op("SaveEncryption", &SecurePrefs::SaveEncryption);
    d.op("CheckEncryption", &SecurePrefs::CheckEncryption);
    d.op("SetInt", &SecurePrefs::SetInt);
    d.op("SetFloat", &SecurePrefs::SetFloat);
    d.op("SetString", &SecurePrefs::SetString);
    // The lambda drops the default-value parameter, and the unary plus turns it into a plain
    // function pointer.
    d.op(
        "GetInt", +[](std::string_view key) { return SecurePrefs::GetInt(key); });
    d.op(
        "GetFloat", +[](std::string_view key) { return SecurePrefs::GetFloat(key); });
    d.op(
        "GetString", +[](std::string_view key) { return SecurePrefs::GetString(key); });
    d.op("HasKey", &SecurePrefs::HasKey);
    d.op("DeleteKey", &SecurePrefs::DeleteKey);
    d.op("GetOriginalSaveFilename", &SecurePrefs::GetOriginalSaveFilename);
}

} // namespace

std::string SecurePrefs::Md5(std::string_view text) {
    return md5Hex(text);
}

void SecurePrefs::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
    eng::PrefsStore* s = store();
    if (s == nullptr) return;
    if (keys.empty()) {
        eng::Log::warnOnce("SecurePrefs.noSalt", "secure preferences have no salt configured; secure values "
                                                 "cannot be checked and will read as their defaults");
        return;
    }
    // Drawn anew at each save, so the same value may get another digest next time; that is why the
    // index is stored beside it.
    const std::size_t index = pickSaltIndex(keys.size());
    s->setString(checkKeyOf(key), checkDigest(type, value, keys[index]));
    s->setInt(usedKeyOf(key), static_cast<int>(index));
}

// False covers no store, no digest, an unusable salt index and a real mismatch alike, so the
// getters need only one fallback.
bool SecurePrefs::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
    const eng::PrefsStore* s = store();
    if (s == nullptr) return false;
    const std::string checkKey = checkKeyOf(key);
    if (!s->hasKey(checkKey)) return false;
    // An index edited out of range, or left over from a longer salt list, is a mismatch like any other.
    const int index = s->getInt(usedKeyOf(key), 0);
    // An empty salt list ends here too, since no index is below a size of 0.
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) return false;
    return s->getString(checkKey) == checkDigest(type, value, keys[static_cast<std::size_t>(index)]);
}

void SecurePrefs::SetInt(std::string_view key, int value) {
    eng::PrefsStore* s = store();
    if (s == nullptr) return;
    s->setInt(key, value);
    // A value written to the store without this step has no matching digest, so GetInt would
    // return the default.
    SaveEncryption(key, "int", intText(value));
}

void SecurePrefs::SetFloat(std::string_view key, float value) {
    eng::PrefsStore* s = store();
    if (s == nullptr) return;
    s->setFloat(key, value);
    SaveEncryption(key, "float", floatText(value));
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
    eng::PrefsStore* s = store();
    if (s == nullptr) return;
    s->setString(key, value);
    SaveEncryption(key, "string", value);
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) {
    const eng::PrefsStore* s = store();
    if (s == nullptr) return defaultValue;
    // The 0 for an absent key is not mistaken for a saved 0: with no digest stored the check
    // fails, and GetInt(key, 5) returns 5.
    const int value = s->getInt(key, 0);
    return CheckEncryption(key, "int", intText(value)) ? value : defaultValue;
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue) {
    const eng::PrefsStore* s = store();
    if (s == nullptr) return defaultValue;
    const float value = s->getFloat(key, 0.f);
    // The check compares the text of value * 1000 rounded down, but the float returned is the
    // stored one, with its full precision.
    return CheckEncryption(key, "float", floatText(value)) ? value : defaultValue;
}

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const eng::PrefsStore* s = store();
    if (s == nullptr) return std::string(defaultValue);
    std::string value = s->getString(key, "");
    if (CheckEncryption(key, "string", value)) return value;
    return std::string(defaultValue);
}

// Looks at the value alone, so a key can be present while its getter still returns the default.
bool SecurePrefs::HasKey(std::string_view key) {
    const eng::PrefsStore* s = store();
    return s != nullptr && s->hasKey(key);
}

void SecurePrefs::DeleteKey(std::string_view key) {
    eng::PrefsStore* s = store();
    if (s == nullptr) return;
    s->deleteKey(key);
    // The companions must go too: a digest left from a saved 0 would match the 0 read for the
    // absent key, and GetInt would return it instead of the caller's default.
    s->deleteKey(checkKeyOf(key));
    s->deleteKey(usedKeyOf(key));
}

std::string SecurePrefs::GetOriginalSaveFilename() {
    return releaseSaveFileName();
}

// This text goes into the digest, so its format must stay the same for stored values to pass.
std::string SecurePrefs::intText(int value) {
    return std::to_string(value);
}

std::string SecurePrefs::floatText(float value) {
    // The product stays single precision on purpose: digests written by earlier builds were made so.
    const float whole = std::floor(value * 1000.0f);
    // Spelled out here because printf's text for these values can differ between platforms.
    if (std::isnan(whole)) return "nan";
    if (std::isinf(whole)) return whole > 0.f ? "inf" : "-inf";
    if (whole == 0.f) return "0"; // also -0, which printf would write as "-0"
    // whole is a whole number, which %.0f prints exactly, digit for digit, without a decimal point.
    char buf[64];
    // Examples: 0.25 gives "250", 1.2345 gives "1234", and -0.0005 gives "-1", as floor rounds
    // down. The largest float has 39 digits, so the buffer has room for sign and terminator.
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(whole));
    return buf;
}

// Null returns to the runtime's store.
void SecurePrefs::setStore(eng::PrefsStore* s) {
    gStore = s;
}

// An empty function returns to the runtime's generator. Results outside 0 to 1 are clamped when
// the salt is picked.
void SecurePrefs::setRandomSource(std::function<float()> source) {
    gRandomSource = std::move(source);
}

void SecurePrefs::registerClass() {
    eng::registerStaticClass("SecurePrefs", &describeSecurePrefs);
}

} // namespace relvano
