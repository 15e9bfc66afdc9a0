/*
 * Checks the encrypted settings store from the cipher upwards. `StoreCipher` turns a text into
 * Base64 of the salt followed by the DES ciphertext, and `EncryptedPrefs` uses it on both the name
 * and the value of an entry before placing them in the plain `Prefs` store. Sealing gives the same
 * output for the same input, which is what lets a name be looked up again. The password and salt
 * in force are static state set by `initialize`, so each read or write depends on the latest call
 * to it.
 */
#include "engine/storage/EncryptedPrefs.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/storage/StoreCipher.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::EncryptedPrefs;
using engine::LogLevel;
using engine::Prefs;
using engine::StoreCipher;

namespace {

// These match the values pinned by the shipped settings test; the fixed entries below were made
// with them.
constexpr const char* kPassword = "Tarw5kup";
constexpr const char* kSaveSlot = "HoldSlot";
constexpr const char* kCommon = "7opa459ruli";

// One expected result of the cipher. The key is 8 bytes, hence 16 hex digits, and `sealed` carries
// its salt readable at the front.
struct Vector {
  const char* password;
  const char* salt;
  const char* text;
  const char* key;     // hex of the DES key
  const char* sealed;  // Base64(salt, DES-CBC(text))
};

// Made by tools/storage_vectors.py with Python's hashlib and the openssl command line.
const Vector kVectors[] = {
    {"Tarw5kup", "HoldSlot", "Lives", "f53fa31209c9253e", "SG9sZFNsb3RcDQ9oQwdUNQ=="},
    {"Tarw5kup", "HoldSlot", "2", "f53fa31209c9253e", "SG9sZFNsb3QQRi/Ulu14qQ=="},
    {"Tarw5kup", "7opa459ruli", "Lives", "0f447accb3d34701", "N29wYTQ1OXJ1bGnvVuLOK2y+GQ=="},
    {"Tarw5kup", "7opa459ruli", "map1beat", "0f447accb3d34701",
     "N29wYTQ1OXJ1bGkBXm0rrsZUhF1TarTGl+hB"},
    {"Tarw5kup", "HoldSlot", "MissilesfillAmount", "f53fa31209c9253e",
     "SG9sZFNsb3TUbO9qmmKkRQ06DevBQhW2e4GREpd0kmk="},
    {"Tarw5kup", "HoldSlot", "12345678", "f53fa31209c9253e", "SG9sZFNsb3S5V+5IfhR08y0iFmpHSA0c"},
    {"Tarw5kup", "HoldSlot", "", "f53fa31209c9253e", "SG9sZFNsb3QWrr/iejUM2g=="},
    {"Tarw5kup", "HoldSlot", "0.1", "f53fa31209c9253e", "SG9sZFNsb3RLUyEl34JpOg=="},
    {"Tarw5kup", "HoldSlot", "-2147483648", "f53fa31209c9253e", "SG9sZFNsb3Q8TJI1CZ1FOQwOBe6+i/Ri"},
    {"Tarw5kup", "HoldSlot", "H\xc3\xa9lico \xe2\x9c\x88", "f53fa31209c9253e",
     "SG9sZFNsb3RBw0WGU4NkINvgsID6Ci6x"},
    {"another", "SaltSaltSalt", "Score", "b47a45799192bd64", "U2FsdFNhbHRTYWx0sv4LX97yaeE="},
    {"", "HoldSlot", "Score", "12092462d48f6f10", "SG9sZFNsb3QD/6FKZcMVuw=="},
};

// Writes the high half of each byte before the low half, so 0xf5 becomes "f5". Leading zeros are
// kept, giving 16 digits for any key.
std::string hex(const std::array<std::uint8_t, 8>& bytes) {
  std::string text;
  for (auto byte : bytes) {
    static const char digits[] = "0123456789abcdef";
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

TEST(StoreCipher, MatchesIndependentlyMadeVectors) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(std::string(v.salt) + " / " + v.text);
    auto cipher = StoreCipher::create(v.password, v.salt);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(hex(cipher->key()), v.key);
    // Exact equality is required because saves depend on it: a random element in the output would
    // make stored names impossible to find. The empty text still yields a full block of padding,
    // so 8 salt bytes plus 8 make 16 bytes, or 24 Base64 characters.
    EXPECT_EQ(cipher->seal(v.text), v.sealed);
    EXPECT_EQ(cipher->open(v.sealed), std::optional<std::string>(v.text));
  }
}

TEST(StoreCipher, RejectsWhatItDidNotSeal) {
  auto saveSlot = StoreCipher::create(kPassword, kSaveSlot);
  auto otherPassword = StoreCipher::create("Tarw5kuq", kSaveSlot);
  ASSERT_TRUE(saveSlot && otherPassword);
  const std::string good = saveSlot->seal("Lives");
  std::string flipped = good;
  // The sealed text is 24 characters for 16 bytes, and characters 20 to 23 encode only the last
  // byte. Changing character 20 thus alters the ciphertext and leaves the salt intact, so the
  // refusal cannot come from a salt mismatch.
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';  // damages the last block, so its padding
  const std::string cases[] = {
      "",
      "not base64 at all!",
      good.substr(0, 12),                                // the salt and no ciphertext
      "SG9sZFNsb3Q=",                                    // the salt alone
      "SG9sZFNsb3RcDQ9oQwdU",                            // a partial block
      "N29wYTQ1OXJ1bGnvVuLOK2y+GQ==",                    // sealed under the common salt
      "SG9sZFNsb3RcDQ9oQwdUNQ==" + std::string("AAAA"),  // trailing bytes
      flipped,
  };
  for (const std::string& sealed : cases) EXPECT_FALSE(saveSlot->open(sealed)) << sealed;
  // The right salt with another password decrypts to garbage padding.
  EXPECT_FALSE(otherPassword->open(good));
}

TEST(StoreCipher, RefusesASaltShorterThanOneBlock) {
  // Seven bytes, one under the DES block size of eight; the accepted salt below has exactly eight.
  EXPECT_FALSE(StoreCipher::create(kPassword, "Short7!"));
  EXPECT_FALSE(StoreCipher::create(kPassword, ""));
  EXPECT_TRUE(StoreCipher::create(kPassword, "Eight8!!"));
}

using EncryptedPrefsTest = StorageTest;

TEST_F(EncryptedPrefsTest, StoresEntriesOtherToolsCanRead) {
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EncryptedPrefs::setInt("Lives", 2);
  // Name and value are both sealed, the number as its decimal text "2". Both strings also appear
  // in the vector table, so the store's format is tied to independently made data.
  ASSERT_EQ(Prefs::keys(), std::vector<std::string>{"SG9sZFNsb3RcDQ9oQwdUNQ=="});
  EXPECT_EQ(Prefs::getString("SG9sZFNsb3RcDQ9oQwdUNQ=="), "SG9sZFNsb3QQRi/Ulu14qQ==");

  // And reads an entry made by them, after a save and a new run.
  Prefs::setString("N29wYTQ1OXJ1bGkBXm0rrsZUhF1TarTGl+hB", "N29wYTQ1OXJ1bGkBXm0rrsZUhF1TarTGl+hB");
  restart();
  EncryptedPrefs::initialize(kPassword, kCommon);
  // The entry planted above uses one string as name and value, which works because both hold the
  // same text and sealing does not distinguish them.
  EXPECT_EQ(EncryptedPrefs::getText("map1beat"), "map1beat");
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 2);
}

TEST_F(EncryptedPrefsTest, EachSaltKeepsItsOwnEntries) {
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EncryptedPrefs::setInt("Lives", 4);
  EncryptedPrefs::initialize(kPassword, kCommon);
  // The same name sealed under another salt gives a different stored key, so the entry is not
  // found, rather than found and unreadable.
  EXPECT_FALSE(EncryptedPrefs::hasKey("Lives"));
  EXPECT_EQ(EncryptedPrefs::getInt("Lives", 2), 2);
  EncryptedPrefs::setInt("Lives", 9);
  EncryptedPrefs::setInt("map1beat", 1);

  EncryptedPrefs::initialize(kPassword, kSaveSlot);  // the last initialisation wins
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 4);
  EXPECT_FALSE(EncryptedPrefs::hasKey("map1beat"));
  EXPECT_EQ(EncryptedPrefs::getInt("map1beat", -1), -1);
  EncryptedPrefs::initialize(kPassword, kCommon);
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 9);
  EXPECT_TRUE(EncryptedPrefs::hasKey("map1beat"));
  // "Lives" exists once per salt and "map1beat" once, so three entries share the one plain store.
  EXPECT_EQ(Prefs::keys().size(), 3u);

  // Another password is another pair too.
  EncryptedPrefs::initialize("other", kCommon);
  // The salt is unchanged, but the DES key depends on the password too, so the sealed name
  // differs.
  EXPECT_FALSE(EncryptedPrefs::hasKey("Lives"));
}

TEST_F(EncryptedPrefsTest, ValuesThatDoNotReadAsTheTypeGiveTheDefault) {
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  auto cipher = StoreCipher::create(kPassword, kSaveSlot);
  const std::string key = cipher->seal("Lives");
  // An empty optional means that the text does not read as that type and the caller's default is
  // expected.
  struct Case {
    std::string text;
    std::optional<int> asInt;
    std::optional<float> asFloat;
  };
  // The whole text has to be a number, so blanks, a plus sign and hex are refused. 2147483648 is
  // one above the largest `int` yet exact as a `float`, being a power of two, while 1e39 exceeds
  // the `float` maximum of about 3.4e38. The smallest `int` is written as a subtraction because
  // its positive counterpart does not fit an `int`.
  const Case cases[] = {
      {"5", 5, 5.0f},
      {"-2147483648", -2147483647 - 1, -2147483648.0f},
      {"2.5", {}, 2.5f},
      {"1e3", {}, 1000.0f},
      {"abc", {}, {}},
      {"", {}, {}},
      {" 5", {}, {}},
      {"5 ", {}, {}},
      {"+5", {}, {}},
      {"0x10", {}, {}},
      {"2147483648", {}, 2147483648.0f},
      {"1e39", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored \"" + c.text + "\"");
    // Bypasses the typed setters to plant texts they would not write, such as "abc", in a
    // correctly sealed entry.
    Prefs::setString(key, cipher->seal(c.text));
    // Presence depends on the entry being readable as text, not on it parsing as a number, so
    // "abc" and the empty text count as present.
    EXPECT_TRUE(EncryptedPrefs::hasKey("Lives"));
    // The defaults 2 and -1.5 are not values in the table, so a default cannot be mistaken for a
    // successful read.
    EXPECT_EQ(EncryptedPrefs::getInt("Lives", 2), c.asInt.value_or(2));
    EXPECT_EQ(EncryptedPrefs::getFloat("Lives", -1.5f), c.asFloat.value_or(-1.5f));
  }

  // Broken entries read as missing values; the game never tells them apart.
  for (const std::string& stored :
       {std::string("garbage"), StoreCipher::create(kPassword, kCommon)->seal("7")}) {
    // The name stays valid while the value fails in two ways: one is not sealed text at all, the
    // other was sealed under a different salt.
    Prefs::setString(key, stored);
    EXPECT_EQ(EncryptedPrefs::getInt("Lives", 2), 2);
  }
  Prefs::setInt(key, 7);  // not even a text entry
  EXPECT_EQ(EncryptedPrefs::getInt("Lives", 2), 2);
  EXPECT_FALSE(EncryptedPrefs::hasKey("Lives"));
}

TEST_F(EncryptedPrefsTest, FloatsAreTheirShortestTextAndReadBackExactly) {
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EncryptedPrefs::setFloat("MissilesfillAmount", 0.1f);
  // 0.1f is really about 0.10000000149. The stored text is the shortest that reads back as the
  // same `float`, not the full expansion.
  EXPECT_EQ(EncryptedPrefs::getText("MissilesfillAmount"), "0.1");
  EncryptedPrefs::setInt("Score", -42);
  EXPECT_EQ(EncryptedPrefs::getText("Score"), "-42");

  // Covers the ends of the range: 1e-45f is the smallest subnormal and 0.99999994f the nearest
  // value below one, where a digit too few would change the number read back.
  const float values[] = {0.1f,  1.0f / 3.0f, 1e-45f,    std::numeric_limits<float>::max(),
                          -0.0f, 0.99999994f, 123456.79f};
  for (float value : values) {
    EncryptedPrefs::setFloat("SheildFillAmount", value);
    float read = EncryptedPrefs::getFloat("SheildFillAmount", 7);
    EXPECT_EQ(read, value);
    // Negative zero compares equal to zero, so losing its sign would pass the check above
    // unnoticed.
    EXPECT_EQ(std::signbit(read), std::signbit(value));
  }
}

TEST_F(EncryptedPrefsTest, PlainAndEncryptedKeysOfOneNameAreApart) {
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  Prefs::setInt("HighScore", 100);
  EncryptedPrefs::setInt("HighScore", 5000);
  EXPECT_EQ(Prefs::getInt("HighScore"), 100);
  EXPECT_EQ(EncryptedPrefs::getInt("HighScore"), 5000);
  Prefs::setInt("HighScore", 200);
  // Both entries sit in the same store, but the encrypted one is filed under its sealed name, so a
  // write to either leaves the other alone.
  EXPECT_EQ(EncryptedPrefs::getInt("HighScore"), 5000);
  EncryptedPrefs::setInt("HighScore", 6000);
  EXPECT_EQ(Prefs::getInt("HighScore"), 200);
}

TEST_F(EncryptedPrefsTest, DeleteAllWipesPlainKeysAndEverySalt) {
  Prefs::setFloat("AudioSlider", 0.5f);
  Prefs::setFloat("MusicSlider", 0.25f);
  EncryptedPrefs::initialize(kPassword, kCommon);
  EncryptedPrefs::setInt("map4beat", 1);
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EncryptedPrefs::setInt("Lives", 3);
  // Puts the entries on disk first, so the restart below shows that the wipe also holds for saved
  // data, not just for memory.
  ASSERT_TRUE(EncryptedPrefs::save());

  EncryptedPrefs::deleteAll();
  EXPECT_FALSE(EncryptedPrefs::hasKey("Lives"));
  // The default of 1 differs from the stored 0.5, so a surviving entry would be seen.
  EXPECT_EQ(Prefs::getFloat("AudioSlider", 1), 1);
  restart();
  EXPECT_TRUE(Prefs::keys().empty());
  EncryptedPrefs::initialize(kPassword, kCommon);
  EXPECT_FALSE(EncryptedPrefs::hasKey("map4beat"));
}

TEST_F(EncryptedPrefsTest, ASaltTooShortLeavesTheStoreUnusableWithoutCrashing) {
  EncryptedPrefs::initialize(kPassword, "Short7!");
  EXPECT_FALSE(EncryptedPrefs::usable());
  // The write is dropped; it does not fall back to storing the value unencrypted.
  EncryptedPrefs::setInt("Lives", 5);
  EXPECT_TRUE(Prefs::keys().empty());
  EXPECT_EQ(EncryptedPrefs::getInt("Lives", 2), 2);
  EXPECT_FALSE(EncryptedPrefs::hasKey("Lives"));
  EXPECT_TRUE(EncryptedPrefs::entries().empty());

  ASSERT_EQ(engine::log::captured().size(), 1u);  // said once, not at every call
  const auto& line = engine::log::captured()[0];
  EXPECT_EQ(line.level, LogLevel::Error);
  // The message gives the salt's length, which is enough to find the mistake without revealing the
  // text.
  EXPECT_NE(line.text.find("7 bytes"), std::string::npos) << line.text;
  // The secret stays out of the log.
  EXPECT_EQ(line.text.find("Short7!"), std::string::npos);
  EXPECT_EQ(line.text.find(kPassword), std::string::npos);

  // A failed initialisation is not final: a later one with a usable salt brings the store back.
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EXPECT_TRUE(EncryptedPrefs::usable());
  EncryptedPrefs::setInt("Lives", 5);
  EXPECT_EQ(EncryptedPrefs::getInt("Lives"), 5);
}

TEST_F(EncryptedPrefsTest, UseBeforeInitialiseGivesDefaultsAndOneError) {
  // The password and salt are static, so this relies on the fixture having forgotten those of any
  // earlier test. Four kinds of use would otherwise hide the missing call; here the reads give
  // defaults, the write is dropped and a single error is logged.
  EXPECT_EQ(EncryptedPrefs::getInt("Lives", 2), 2);
  EncryptedPrefs::setFloat("x", 1);
  EXPECT_FALSE(EncryptedPrefs::hasKey("x"));
  EXPECT_TRUE(Prefs::keys().empty());
  ASSERT_EQ(engine::log::captured().size(), 1u);
  EXPECT_EQ(engine::log::captured()[0].level, LogLevel::Error);
}

TEST_F(EncryptedPrefsTest, EntriesListWhatThePairInForceCanRead) {
  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  EncryptedPrefs::setInt("Lives", 2);
  EncryptedPrefs::setFloat("SpecialFillAmount", 0.5f);
  // A name that opens with a value that does not. It must be listed without a value, so that
  // damage stays visible, whereas ordinary reads treat it as missing.
  Prefs::setString(StoreCipher::create(kPassword, kSaveSlot)->seal("Broken"), "garbage");
  EncryptedPrefs::initialize(kPassword, kCommon);
  EncryptedPrefs::setInt("Heli", 9);
  Prefs::setInt("HighScore", 1);

  EncryptedPrefs::initialize(kPassword, kSaveSlot);
  auto entries = EncryptedPrefs::entries();
  // Sorting by name makes the comparison independent of the order in which entries are listed.
  std::map<std::string, std::optional<std::string>> found;
  for (const auto& entry : entries) {
    found[entry.key] = entry.value;
    EXPECT_TRUE(Prefs::hasKey(entry.storedKey));
  }
  // "Heli" was sealed under the other salt and "HighScore" is a plain key, so neither name opens
  // with the pair in force and both are left out.
  EXPECT_EQ(found, (std::map<std::string, std::optional<std::string>>{
                       {"Broken", std::nullopt}, {"Lives", "2"}, {"SpecialFillAmount", "0.5"}}));
}

}  // namespace
