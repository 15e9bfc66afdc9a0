/*
 * Turns numbers into text, seals key and text with the cipher in force and keeps the result as a
 * string entry of Prefs; reads take the same path backwards. A lookup seals the key again and
 * searches for that exact text, so it depends on a cipher that gives equal output for equal input.
 * One process-wide state holds the current cipher and those derived earlier, and initialize must
 * come before reads and writes.
 */
#include "engine/storage/EncryptedPrefs.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/NumberText.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoreCipher.h"

namespace engine {
namespace {

struct State {
  std::optional<StoreCipher> cipher;
  bool initialised = false;
  // Limits the error to one per initialize, as each read or write without a cipher passes through
  // cipher().
  bool complainedUnusable = false;
  // Key derivation is 555 rounds of HMAC; scenes switch between two pairs all the time.
  std::map<std::pair<std::string, std::string>, StoreCipher> derived;
};

State& state() {
  static State instance;
  return instance;
}

ResetOnTest resetEncrypted([] { EncryptedPrefs::resetForTests(); });

const StoreCipher* cipher() {
  State& s = state();
  if (s.cipher) return &*s.cipher;
  if (!s.complainedUnusable) {
    s.complainedUnusable = true;
    log::error(s.initialised ? "Encrypted preferences are unusable: the salt given was too short"
                             : "Encrypted preferences used before initialize: reads give "
                               "defaults and writes are dropped");
  }
  return nullptr;
}

void write(std::string_view key, const std::string& text) {
  if (const StoreCipher* c = cipher()) Prefs::setString(c->seal(key), c->seal(text));
}

}  // namespace

void EncryptedPrefs::initialize(std::string_view password, std::string_view salt) {
  State& s = state();
  s.initialised = true;
  s.complainedUnusable = false;
  auto pair = std::make_pair(std::string(password), std::string(salt));
  if (auto found = s.derived.find(pair); found != s.derived.end()) {
    s.cipher = found->second;
    return;
  }
  // An empty result also clears the previous cipher, so after a refused salt nothing goes on under
  // the old pair.
  s.cipher = StoreCipher::create(password, salt);
  if (!s.cipher) {
    // Never the salt itself: it is part of the secret.
    log::error("Encrypted preferences: the salt is " + std::to_string(salt.size()) +
               " bytes long, at least 8 are needed; the store is unusable");
    // The refusal has just been logged; cipher() need not report it again.
    s.complainedUnusable = true;
    return;
  }
  s.derived.emplace(std::move(pair), *s.cipher);
}

bool EncryptedPrefs::usable() { return state().cipher.has_value(); }

void EncryptedPrefs::setInt(std::string_view key, int value) { write(key, intText(value)); }

int EncryptedPrefs::getInt(std::string_view key, int def) {
  auto text = getText(key);
  // The stored text carries no type: 3.0f is written as "3" and reads here as 3, while "2.5" gives
  // the default.
  auto value = text ? parseInt(*text) : std::nullopt;
  return value ? *value : def;
}

void EncryptedPrefs::setFloat(std::string_view key, float value) { write(key, floatText(value)); }

float EncryptedPrefs::getFloat(std::string_view key, float def) {
  auto text = getText(key);
  auto value = text ? parseFloat(*text) : std::nullopt;
  return value ? *value : def;
}

bool EncryptedPrefs::hasKey(std::string_view key) {
  const StoreCipher* c = cipher();
  return c && Prefs::typeOf(c->seal(key)) == Prefs::Type::String;
}

void EncryptedPrefs::deleteAll() { Prefs::deleteAll(); }

bool EncryptedPrefs::save() { return Prefs::save(); }

std::optional<std::string> EncryptedPrefs::getText(std::string_view key) {
  const StoreCipher* c = cipher();
  if (!c) return {};
  std::string sealedKey = c->seal(key);
  if (Prefs::typeOf(sealedKey) != Prefs::Type::String) return {};
  return c->open(Prefs::getString(sealedKey));
}

std::vector<EncryptedPrefs::Entry> EncryptedPrefs::entries() {
  std::vector<Entry> list;
  const StoreCipher* c = cipher();
  if (!c) return list;
  for (const std::string& stored : Prefs::keys()) {
    if (Prefs::typeOf(stored) != Prefs::Type::String) continue;
    // Plain entries and those of another salt fail to open as keys and are skipped.
    if (auto key = c->open(stored))
      list.push_back({*key, c->open(Prefs::getString(stored)), stored});
  }
  // Prefs::keys() is ordered by sealed name, which says nothing about the order of the opened
  // keys.
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return list;
}

void EncryptedPrefs::resetForTests() { state() = State{}; }

}  // namespace engine
