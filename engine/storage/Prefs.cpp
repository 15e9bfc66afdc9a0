/*
 * Keeps typed entries in one in-memory store that is loaded from a JSON file on first use and
 * written back by save. Getters go through find and setters through put, and both reach the store
 * by way of opened(), which does the loading. Loading parses the text, checks each entry and
 * decides whether the file may later be overwritten. Two flags steer save: dirty says there is
 * something to write, writable says the file may be replaced.
 */
#include "engine/storage/Prefs.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <variant>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/NumberText.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::filesystem::path file;
  bool opened = false;
  bool dirty = false;
  // False when an unreadable file could not be set aside: saving would destroy it.
  bool writable = true;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, Value, std::less<>> entries;
};

Store& store() {
  static Store instance;
  return instance;
}

ResetOnTest resetPrefs([] { Prefs::closeForTests(); });

// Setters call this because the JSON library's dump throws on text that is not UTF-8, so one bad
// entry would make every later save fail.
bool isUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    size_t length = byte < 0x80           ? 1
                    : (byte >> 5) == 0x6  ? 2
                    : (byte >> 4) == 0xE  ? 3
                    : (byte >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    // Strips the length bits from the first byte: the mask is 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 that leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9. A single
    // byte is taken whole, since the shifted mask would cut off one of its bits.
    unsigned code = length == 1 ? byte : byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused as overlong.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// The float as the JSON number whose shortest text reads back to the same float. The plain
// widening would write 0.1f as 0.10000000149011612.
double jsonNumberFor(float value) {
  std::string text = floatText(value);
  double shortest = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shortest);
  // 0.1f gives the text "0.1", read as the double 0.1, which narrows to 0.1f again and is used.
  // Should the trip fail, the plain widening below is still exact.
  if (error == std::errc() && static_cast<float>(shortest) == value) return shortest;
  return value;
}

std::string timeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

struct Parsed {
  std::map<std::string, Value, std::less<>> entries;
  // What makes the whole file unreadable; the entries are empty then.
  std::optional<std::string> fileProblem;
  // Entries that could not be taken; the rest of the file was.
  std::vector<std::string> dropped;
};

// What is wrong with one entry.
struct Problem {
  std::string why;
};

// The one entry, or what is wrong with it.
std::variant<Value, Problem> entry(char section, const nlohmann::json& value) {
  // The section is known by the first letter of its name in parse: 'i', 'f', and anything else
  // means text.
  if (section == 'i') {
    if (!value.is_number_integer()) return Problem{"is not an integer"};
    // The unsigned case is compared as unsigned: 18446744073709551615 read as long long would turn
    // into -1 and pass for a valid int.
    bool fits = value.is_number_unsigned()
                    ? value.get<unsigned long long>() <=
                          static_cast<unsigned>(std::numeric_limits<int>::max())
                    : value.get<long long>() >= std::numeric_limits<int>::min() &&
                          value.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) return Problem{"is out of range"};
    return Value(static_cast<int>(value.get<long long>()));
  }
  if (section == 'f') {
    if (!value.is_number()) return Problem{"is not a number"};
    // Whole numbers are welcome here, so 7 loads as 7.0f. The range test is made on the double,
    // before narrowing: 3.4028235e38 passes and 1e39 does not.
    double number = value.get<double>();
    // Past FLT_MAX plus half its last step a number would round to infinity.
    if (!(std::abs(number) < std::ldexp(2.0 - std::ldexp(1.0, -24), 127)))
      return Problem{"is out of range"};
    return Value(static_cast<float>(number));
  }
  if (!value.is_string()) return Problem{"is not text"};
  return Value(value.get<std::string>());
}

// The file's entries. A file that is not the format at all is unreadable as a whole; one bad
// entry costs only that entry.
Parsed parse(const std::string& text) {
  using nlohmann::json;
  Parsed out;
  if (auto problem = jsonNestingProblem(text)) {
    out.fileProblem = *problem;
    return out;
  }
  // With false as the last argument, bad text comes back as a discarded value and no exception is
  // thrown.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    out.fileProblem = "it is not valid JSON";
    return out;
  }
  if (!root.is_object()) {
    out.fileProblem = "it is not a JSON object";
    return out;
  }
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer() || format->get<long long>() != 1) {
    out.fileProblem = "its \"format\" is not 1";
    return out;
  }
  for (const char* section : {"int", "float", "string"}) {
    auto found = root.find(section);
    // A missing section counts as an empty one.
    if (found == root.end()) continue;
    if (!found->is_object()) {
      out.fileProblem = "its \"" + std::string(section) + "\" is not an object";
      // Earlier sections may already have filled the entries; a file refused as a whole must hand
      // over none of them.
      out.entries.clear();
      return out;
    }
    for (auto& [key, value] : found->items()) {
      std::string where = "\"" + std::string(section) + "\" entry \"" + key + "\"";
      if (out.entries.count(key)) {
        // Neither of the two can be told to be the real one.
        out.dropped.push_back(where + " repeats a key of another type");
        out.entries.erase(key);
        continue;
      }
      auto read = entry(section[0], value);
      if (auto* problem = std::get_if<Problem>(&read))
        out.dropped.push_back(where + " " + problem->why);
      else
        out.entries.emplace(key, std::move(std::get<Value>(read)));
    }
  }
  return out;
}

std::filesystem::path asideName(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".corrupt-" + timeStamp();
  std::filesystem::path candidate = aside;
  // The stamp counts whole seconds, so two files set aside within one second would share a name.
  // The second gets "-2", the next "-3", and no earlier copy is overwritten.
  for (int n = 2; std::filesystem::exists(candidate); ++n)
    candidate = aside.string() + "-" + std::to_string(n);
  return candidate;
}

// A file that was read and is not the format at all: moved aside so the game can start
// afresh beside it.
void setAside(Store& s, const std::string& reason) {
  const std::filesystem::path candidate = asideName(s.file);
  std::error_code error;
  std::filesystem::rename(s.file, candidate, error);
  if (error) {
    // The original is still in place under its own name, and save must not replace it.
    s.writable = false;
    log::error("Preferences file " + s.file.string() + " is unreadable (" + reason +
               ") and could not be moved aside (" + error.message() +
               "); starting with empty preferences and leaving the file untouched");
    return;
  }
  log::error("Preferences file " + s.file.string() + " is unreadable (" + reason +
             "); kept it as " + candidate.string() + " and started with empty preferences");
}

// False when the file exists but could not be read whole.
bool load(Store& s, std::filesystem::path file, Prefs::Access access) {
  // Every field is reset before anything can fail, so each early return leaves a defined, empty
  // store. Since opened is set here too, a failed load is not repeated at the next read.
  s.file = std::move(file);
  s.opened = true;
  s.dirty = false;
  s.writable = access == Prefs::Access::ReadWrite;
  s.entries.clear();
  const bool readOnly = access == Prefs::Access::ReadOnly;

  std::error_code error;
  auto status = std::filesystem::status(s.file, error);
  // Tested before the error code, because a missing path can set that code as well and would then
  // be taken for an unreadable file.
  if (status.type() == std::filesystem::file_type::not_found) {
    // A bare file name has no parent path and skips the cleanup; so does read-only access, which
    // must change nothing on disk.
    if (!readOnly && s.file.has_parent_path()) removeStaleTemporaryFiles(s.file.parent_path());
    // Nothing is dirty yet, so no file appears until a value is stored and saved.
    return true;  // a fresh installation
  }
  // A file we could not read is not a corrupt one: it may be perfectly good, so it is neither
  // moved nor overwritten.
  auto cannotRead = [&](const std::string& why) {
    s.writable = false;
    log::error("Preferences file " + s.file.string() + " cannot be read (" + why +
               "); starting with empty preferences and leaving the file as it is");
    return false;
  };
  if (error) return cannotRead(error.message());
  if (status.type() != std::filesystem::file_type::regular) return cannotRead("it is not a file");
  std::ifstream in(s.file, std::ios::binary);
  if (!in) return cannotRead(std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return cannotRead("a read failed");
  if (!readOnly && s.file.has_parent_path()) removeStaleTemporaryFiles(s.file.parent_path());

  // An empty file reaches this point as empty text, which is not valid JSON, and is treated like
  // any other unreadable content.
  Parsed parsed = parse(text.str());
  if (parsed.fileProblem) {
    if (readOnly) {
      s.writable = false;
      log::error("Preferences file " + s.file.string() + " is unreadable (" + *parsed.fileProblem +
                 ")");
    } else {
      setAside(s, *parsed.fileProblem);
    }
    return false;
  }
  s.entries = std::move(parsed.entries);
  if (parsed.dropped.empty()) return true;
  for (const auto& why : parsed.dropped)
    log::error("Preferences file " + s.file.string() + ": " + why + "; that entry is dropped");
  if (readOnly) return false;
  // The good entries go on; the file as it was is kept beside the next save of them.
  const std::filesystem::path aside = asideName(s.file);
  // Writes a copy of the text just read and leaves the original where it is, so the full content
  // stays on disk under the usual name until a save replaces it.
  if (auto failure = replaceFileAtomically(aside, text.str())) {
    // Without a copy, saving would lose the dropped entries for good. The good ones can still be
    // read and changed in memory.
    s.writable = false;
    log::error("Preferences file " + s.file.string() + " could not be copied aside (" + *failure +
               "); it is left as it is and not overwritten");
  } else {
    log::error("Preferences file " + s.file.string() + ": kept it as it was in " + aside.string());
    // Makes the next save write the reduced set even if no value changes; otherwise each start
    // would find the same bad entries and make another copy.
    s.dirty = true;
  }
  // False although the good entries are loaded and usable: the file was not taken whole.
  return false;
}

Store& opened() {
  Store& s = store();
  // The result is not needed here: load logs its own failures and leaves a usable store either
  // way.
  if (!s.opened) load(s, dataDir() / "prefs.json", Prefs::Access::ReadWrite);
  return s;
}

// Null both for a missing key and for a value of another type, which is how the getters come to
// their default. The pointer leads into the map, so it must be used before the entry is changed or
// erased.
template <class T>
const T* find(std::string_view key) {
  Store& s = opened();
  auto it = s.entries.find(key);
  return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

bool put(std::string_view key, Value value) {
  if (!isUtf8(key)) {
    log::error("Preferences: a key that is not UTF-8 text was not stored");
    return false;
  }
  Store& s = opened();
  // An equal value leaves dirty alone and spares a file write. The variant compares types first,
  // so the float 1 over the int 1 counts as a change and replaces it.
  auto it = s.entries.find(key);
  if (it == s.entries.end())
    s.entries.emplace(std::string(key), std::move(value));
  else if (it->second != value)
    it->second = std::move(value);
  else
    return true;
  s.dirty = true;
  return true;
}

// Builds the file text with "format" first and all three sections present, even empty ones. Keys
// come out in the map's sorted order, so equal entries give equal text.
std::string serialise(const Store& s) {
  nlohmann::ordered_json ints = nlohmann::ordered_json::object();
  nlohmann::ordered_json floats = nlohmann::ordered_json::object();
  nlohmann::ordered_json strings = nlohmann::ordered_json::object();
  for (const auto& [key, value] : s.entries) {
    if (auto* i = std::get_if<int>(&value))
      ints[key] = *i;
    else if (auto* f = std::get_if<float>(&value))
      floats[key] = jsonNumberFor(*f);
    else
      strings[key] = std::get<std::string>(value);
  }
  nlohmann::ordered_json root;
  root["format"] = 1;
  root["int"] = std::move(ints);
  root["float"] = std::move(floats);
  root["string"] = std::move(strings);
  return root.dump(2) + "\n";
}

}  // namespace

bool Prefs::open(std::filesystem::path file, Access access) {
  Store& s = store();
  // Must come before load, which clears the entries and the dirty flag. Using store() and not
  // opened() means that choosing a file at startup doesn't load the default one first.
  if (s.opened && s.dirty) save();
  return load(s, std::move(file), access);
}

std::filesystem::path Prefs::file() { return opened().file; }

bool Prefs::setInt(std::string_view key, int value) { return put(key, value); }

int Prefs::getInt(std::string_view key, int def) {
  const int* value = find<int>(key);
  return value ? *value : def;
}

bool Prefs::setFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN: the library would write null, and the next load would drop the
  // entry as not a number.
  if (!std::isfinite(value)) {
    log::error("Preferences: a float that is not finite was not stored under \"" +
               std::string(key) + "\"");
    return false;
  }
  return put(key, value);
}

float Prefs::getFloat(std::string_view key, float def) {
  const float* value = find<float>(key);
  return value ? *value : def;
}

bool Prefs::setString(std::string_view key, std::string_view value) {
  if (!isUtf8(value)) {
    log::error("Preferences: text that is not UTF-8 was not stored");
    return false;
  }
  return put(key, std::string(value));
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
  const std::string* value = find<std::string>(key);
  return value ? *value : std::string(def);
}

bool Prefs::hasKey(std::string_view key) {
  Store& s = opened();
  return s.entries.find(key) != s.entries.end();
}

std::optional<Prefs::Type> Prefs::typeOf(std::string_view key) {
  Store& s = opened();
  auto it = s.entries.find(key);
  if (it == s.entries.end()) return {};
  // Relies on Type listing Int, Float, String in the same order as the alternatives of Value;
  // reordering either one breaks this cast.
  return static_cast<Type>(it->second.index());
}

void Prefs::deleteKey(std::string_view key) {
  Store& s = opened();
  auto it = s.entries.find(key);
  // Removing an absent key is no change and causes no write.
  if (it == s.entries.end()) return;
  s.entries.erase(it);
  s.dirty = true;
}

void Prefs::deleteAll() {
  Store& s = opened();
  if (s.entries.empty()) return;
  s.entries.clear();
  s.dirty = true;
}

// Returns copies, so a caller may delete or add keys while walking the list.
std::vector<std::string> Prefs::keys() {
  std::vector<std::string> list;
  for (const auto& entry : opened().entries) list.push_back(entry.first);
  return list;
}

bool Prefs::save() {
  Store& s = opened();
  // Comes before the writable test, so a read-only store with no changes reports success.
  if (!s.dirty) return true;
  if (!s.writable) {
    log::error("Preferences not saved: " + s.file.string() +
               " was opened to read only, or holds a file that could not be read and is kept "
               "as it is");
    return false;
  }
  if (auto failure = replaceFileAtomically(s.file, serialise(s))) {
    log::error("Could not save preferences to " + s.file.string() + ": " + *failure);
    return false;
  }
  // Reached only after the file was replaced; on failure the flag stays set and the next save
  // tries again.
  s.dirty = false;
  return true;
}

void Prefs::closeForTests() { store() = Store{}; }

}  // namespace engine
