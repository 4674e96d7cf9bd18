/*
 * Pins down the checked preferences: with a salt available, a write stores the value under its own
 * key plus two companions, an MD5 digest and the index of the salt used, and a read gives the
 * default unless the digest still matches. SecurePrefs is static, so its store, random source,
 * private key and salt list are shared state that the fixture swaps before each test and restores
 * after it. The tests go around the wrapper through the raw store, either to see what was written
 * or to change it. The last two leave the fixture's store aside to cover the runtime defaults and
 * calls by name.
 */
#include "persistence/SecurePrefs.h"

#include "persistence/Md5.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using relvano::SecurePrefs;

namespace {

// Each test works on its own in-memory store with a salt draw it controls; the build's key and salts
// are put back afterwards.
class SecurePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        savedKey = SecurePrefs::privateKey;
        savedSalts = SecurePrefs::keys;
        // Four known salts split the draw into quarters, so 0.5 picks index 2. The originals must
        // be copied first, as TearDown has no other source for them. The private key stays as
        // built.
        SecurePrefs::keys = {"salt0", "salt1", "salt2", "salt3"};
        SecurePrefs::setStore(&store);
        // The lambda reads draw at the time of each write, so a test steers the next salt by
        // assigning that member.
        SecurePrefs::setRandomSource([this] { return draw; });
    }
    void TearDown() override {
        // The store and the lambda both refer to this fixture, which is about to be destroyed,
        // while the static SecurePrefs lives on. Leaving them set would give the next user
        // dangling pointers.
        SecurePrefs::setStore(nullptr);
        SecurePrefs::setRandomSource({});
        SecurePrefs::privateKey = savedKey;
        SecurePrefs::keys = savedSalts;
    }

    std::string digestOf(const std::string& key) const { return store.getString(key + "_encryption_check"); }
    // The default of -1 tells a missing index apart from 0, which is a real salt.
    int saltOf(const std::string& key) const { return store.getInt(key + "_used_key", -1); }
    // Builds the digest without the wrapper, so both sides have to agree on the format. For
    // SetInt("debt", -12) with salt 2 the text is "int_", the private key, then "_salt2_-12".
    std::string expectedDigest(const std::string& type, int salt, const std::string& text) const {
        return relvano::md5Hex(type + "_" + SecurePrefs::privateKey + "_" +
                               SecurePrefs::keys[static_cast<std::size_t>(salt)] + "_" + text);
    }

    eng::MemoryPrefs store;
    float draw = 0.f;
    std::string savedKey;
    std::vector<std::string> savedSalts;
};

// Looks at the saved copies because SetUp has already replaced the live salts.
TEST_F(SecurePrefsTest, TheBuildGivesA32CharacterKeyAndAtLeastOneSalt) {
    EXPECT_EQ(savedKey.size(), 32u);
    EXPECT_FALSE(savedSalts.empty());
}

TEST_F(SecurePrefsTest, ValuesWrittenThroughTheWrapperReadBack) {
    SecurePrefs::SetInt("ducks", 5);
    SecurePrefs::SetInt("debt", -12);
    SecurePrefs::SetFloat("volume", 1.5f);
    SecurePrefs::SetString("name", "\xc3\xb1"
                                   "and\xc3\xba");
    EXPECT_EQ(SecurePrefs::GetInt("ducks"), 5);
    EXPECT_EQ(SecurePrefs::GetInt("debt", 3), -12);
    EXPECT_EQ(SecurePrefs::GetFloat("volume"), 1.5f);
    EXPECT_EQ(SecurePrefs::GetString("name"), "\xc3\xb1"
                                              "and\xc3\xba");
    // The value itself stays readable by plain reads.
    EXPECT_EQ(store.getInt("ducks"), 5);
}

TEST_F(SecurePrefsTest, TheStoredCheckIsTheDigestOfTypeKeySaltAndValueText) {
    draw = 0.5f; // salt 2 of 4
    SecurePrefs::SetInt("debt", -12);
    SecurePrefs::SetString("who", "Yelma");
    SecurePrefs::SetFloat("f", 1.5f);
    EXPECT_EQ(saltOf("debt"), 2);
    EXPECT_EQ(digestOf("debt"), expectedDigest("int", 2, "-12"));
    EXPECT_EQ(digestOf("who"), expectedDigest("string", 2, "Yelma"));
    // A float enters the digest as the whole part of its thousandfold: 1.5 * 1000 gives "1500".
    EXPECT_EQ(digestOf("f"), expectedDigest("float", 2, "1500"));
}

TEST_F(SecurePrefsTest, AnyChangeOutsideTheWrapperReadsAsTheDefault) {
    SecurePrefs::SetInt("ducks", 5);
    SecurePrefs::SetFloat("speed", 2.f);
    SecurePrefs::SetString("who", "Yelma");
    // Raw writes leave the old digest and salt index in place, so the digest worked out for 6 is
    // compared with the one stored for 5 and fails.
    store.setInt("ducks", 6);
    store.setFloat("speed", 2.5f);
    store.setString("who", "LOLA");
    EXPECT_EQ(SecurePrefs::GetInt("ducks"), 0);
    EXPECT_EQ(SecurePrefs::GetInt("ducks", -1), -1);
    EXPECT_EQ(SecurePrefs::GetFloat("speed", 9.f), 9.f);
    EXPECT_EQ(SecurePrefs::GetString("who", "none"), "none");
    // Nothing is repaired or deleted.
    EXPECT_EQ(store.getInt("ducks"), 6);
    EXPECT_TRUE(store.hasKey("ducks_encryption_check"));

    // The opposite case: the value is untouched and only its digest is replaced.
    SecurePrefs::SetInt("edited", 5);
    store.setString("edited_encryption_check", "00000000000000000000000000000000");
    EXPECT_EQ(SecurePrefs::GetInt("edited", -1), -1);
}

TEST_F(SecurePrefsTest, ValuesNeverWrittenThroughTheWrapperReadAsTheDefault) {
    EXPECT_EQ(SecurePrefs::GetString("never", "fallback"), "fallback");
    EXPECT_EQ(SecurePrefs::GetString("never"), "");
    EXPECT_EQ(SecurePrefs::GetInt("never", 4), 4);

    store.setInt("plain", 7);
    store.setString("plainText", "");
    // The 7 is in the store, but without a digest it is treated as if it had never been written.
    EXPECT_EQ(SecurePrefs::GetInt("plain", -1), -1);
    // An unchecked empty string is no exception: the fallback comes back, not the empty text.
    EXPECT_EQ(SecurePrefs::GetString("plainText", "fallback"), "fallback");

    // A digest stored as the wrong type does not count as a digest.
    SecurePrefs::SetInt("typed", 5);
    store.setInt("typed_encryption_check", 1);
    EXPECT_EQ(SecurePrefs::GetInt("typed", -1), -1);
}

TEST_F(SecurePrefsTest, EachWritePicksTheSaltFromItsDraw) {
    struct Case {
        float r;
        int index;
    };
    // The index is the whole part of the draw times the number of salts, held to the last one:
    // 0.2499 * 4 = 0.9996 gives 0, 0.74 * 4 = 2.96 gives 2, and 1.0 * 4 = 4 is held at 3.
    const Case cases[] = {{0.f, 0}, {0.2499f, 0}, {0.25f, 1}, {0.74f, 2}, {0.99f, 3}, {1.f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        draw = c.r;
        SecurePrefs::SetInt("k", 1);
        EXPECT_EQ(saltOf("k"), c.index);
        EXPECT_EQ(SecurePrefs::GetInt("k"), 1);
    }
}

TEST_F(SecurePrefsTest, TwoWritesOfOneValueWithDifferentSaltsBothVerify) {
    draw = 0.f;
    SecurePrefs::SetInt("k", 5);
    const std::string first = digestOf("k");
    draw = 1.f;
    SecurePrefs::SetInt("k", 5);
    const std::string second = digestOf("k");
    EXPECT_NE(first, second);
    EXPECT_EQ(saltOf("k"), 3);
    EXPECT_EQ(SecurePrefs::GetInt("k"), 5);

    // Digest and index are put back as a pair. The first digest was made with salt 0, so leaving
    // the index at 3 would recompute it with the wrong salt and the read would fail.
    store.setString("k_encryption_check", first);
    store.setInt("k_used_key", 0);
    EXPECT_EQ(SecurePrefs::GetInt("k"), 5);
}

TEST_F(SecurePrefsTest, AFloatChecksTheWholePartOfItsThousandfold) {
    struct Case {
        float value;
        const char* text;
    };
    // The thousandfold is rounded down, not towards zero: -0.0004 gives -0.4 and so "-1", while
    // 0.0015 gives 1.5 and so "1". Negative zero must lose its sign, or it would digest
    // differently from 0.
    const Case cases[] = {{0.0015f, "1"}, {1.5f, "1500"},   {2.f, "2000"},    {0.f, "0"},
                          {-0.f, "0"},    {-0.0004f, "-1"}, {-1.25f, "-1250"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SecurePrefs::floatText(c.value), c.text);
    }

    SecurePrefs::SetFloat("f", 0.0015f);
    // CheckEncryption takes the type and the value text, not the value, so the caller has to pass
    // the same "1" that floatText produced.
    EXPECT_TRUE(SecurePrefs::CheckEncryption("f", "float", "1"));
    // 0.0019 has the same whole thousandfold, so it passes the same check.
    store.setFloat("f", 0.0019f);
    EXPECT_EQ(SecurePrefs::GetFloat("f", -1.f), 0.0019f);
    // 0.0021 gives 2.1 and so the text "2", which no longer matches the digest made for "1".
    store.setFloat("f", 0.0021f);
    EXPECT_EQ(SecurePrefs::GetFloat("f", -1.f), -1.f);
}

TEST_F(SecurePrefsTest, OtherKeyOrSaltsMakeStoredValuesReadAsDefaultsUntilPutBack) {
    // Picks the last salt, index 3, the one that the lists further down first replace and then
    // drop.
    draw = 1.f;
    SecurePrefs::SetInt("k", 5);

    const std::string key = SecurePrefs::privateKey;
    SecurePrefs::privateKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    EXPECT_EQ(SecurePrefs::GetInt("k", -1), -1);
    SecurePrefs::privateKey = key;
    // The failed read changed nothing in the store, so the old key is enough to make the value
    // verify again.
    EXPECT_EQ(SecurePrefs::GetInt("k", -1), 5);

    SecurePrefs::keys = {"salt0", "salt1", "salt2", "other"};
    EXPECT_EQ(SecurePrefs::GetInt("k", -1), -1);
    // A shorter list leaves the stored index pointing past its end.
    SecurePrefs::keys = {"salt0"};
    EXPECT_EQ(SecurePrefs::GetInt("k", -1), -1);
    // An index below 0 has to be refused just like one past the end, before it is used to look up
    // a salt.
    store.setInt("k_used_key", -3);
    EXPECT_EQ(SecurePrefs::GetInt("k", -1), -1);
}

TEST_F(SecurePrefsTest, WithNoSaltNothingIsCheckedAndReadsGiveDefaults) {
    // With no salt to pick, SetInt writes the bare value and no companions, and the later read
    // then has nothing to verify against. TearDown brings the real salts back.
    SecurePrefs::keys.clear();
    SecurePrefs::SetInt("k", 5);
    EXPECT_EQ(store.getInt("k"), 5);
    EXPECT_FALSE(store.hasKey("k_encryption_check"));
    EXPECT_EQ(SecurePrefs::GetInt("k", -1), -1);
}

TEST_F(SecurePrefsTest, HasKeyLooksAtTheValueAndDeleteKeyRemovesAllThree) {
    SecurePrefs::SetInt("k", 5);
    ASSERT_TRUE(SecurePrefs::HasKey("k"));
    // A raw delete removes only the value and leaves its digest and index behind.
    store.deleteKey("k");
    EXPECT_FALSE(SecurePrefs::HasKey("k")) << "the companions alone do not count";
    store.setInt("plain", 1);
    EXPECT_TRUE(SecurePrefs::HasKey("plain")) << "an unchecked value still counts";

    SecurePrefs::SetString("s", "x");
    SecurePrefs::DeleteKey("s");
    EXPECT_FALSE(store.hasKey("s"));
    EXPECT_FALSE(store.hasKey("s_encryption_check"));
    EXPECT_FALSE(store.hasKey("s_used_key"));
}

TEST_F(SecurePrefsTest, WithoutASetStoreTheRuntimeStoreAndRuleRandomAreUsed) {
    // Undoes the fixture's setup, so each call has to find the store and random numbers of the
    // Runtime alive at that moment.
    SecurePrefs::setStore(nullptr);
    SecurePrefs::setRandomSource({});
    std::vector<int> salts;
    for (int launch = 0; launch < 2; ++launch) {
        eng::Runtime rt;
        // Seeding with 7 restarts the random sequence in each launch. Eight writes per launch give
        // 16 salts in all, and the two halves are compared below.
        rt.seed(7);
        for (int i = 0; i < 8; ++i) {
            SecurePrefs::SetInt("k", i);
            EXPECT_EQ(rt.prefs().getInt("k"), i);
            EXPECT_EQ(SecurePrefs::GetInt("k", -1), i);
            salts.push_back(rt.prefs().getInt("k_used_key"));
        }
    }
    // The same seed gives the same salts.
    EXPECT_EQ(std::vector<int>(salts.begin(), salts.begin() + 8),
              std::vector<int>(salts.begin() + 8, salts.end()));
    // The fixture's store was detached, so anything in it would mean a write went to the wrong
    // place.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(SecurePrefsTest, TheOperationsAreReachableByName) {
    // The class has to be registered before it can be found by name.
    SecurePrefs::registerClass();
    const eng::ClassInfo* info = eng::findStaticClass("SecurePrefs");
    ASSERT_NE(info, nullptr);
    eng::Value result;
    std::string error;

    // The operations belong to the class and not to an object, hence the null target; arguments
    // and results travel as Values, and the same result variable is reused from call to call.
    const eng::Value text[] = {eng::Value::of("abc")};
    ASSERT_TRUE(eng::callOp(*info->findOp("Md5"), nullptr, text, result, error)) << error;
    EXPECT_EQ(result.toString(), "900150983cd24fb0d6963f7d28e17f72");

    const eng::Value set[] = {eng::Value::of("k"), eng::Value::of(5)};
    ASSERT_TRUE(eng::callOp(*info->findOp("SetInt"), nullptr, set, result, error)) << error;
    const eng::Value key[] = {eng::Value::of("k")};
    ASSERT_TRUE(eng::callOp(*info->findOp("GetInt"), nullptr, key, result, error)) << error;
    EXPECT_EQ(result.toString(), "5");

    ASSERT_TRUE(eng::callOp(*info->findOp("GetOriginalSaveFilename"), nullptr, {}, result, error)) << error;
    EXPECT_EQ(result.toString(), "save_kelmo");
}

} // namespace
