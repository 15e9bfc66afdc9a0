/*
 * Runs one of the list, get and set subcommands on the stored preferences and returns its exit
 * status. The arguments are parsed first, then the data folder is chosen, then the preferences
 * file is opened, and after that the subcommand works on the store. Plain values go through Prefs
 * directly, while encrypted ones first need useSalt to select a password and salt. Results go to
 * out and complaints to err, so the output of get can be piped.
 */
#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/Config.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/NumberText.h"
#include "engine/storage/Prefs.h"

namespace {

using engine::EncryptedPrefs;
using engine::Prefs;

// Also the status of a get whose value does not fit --type, and of a list or get that worked on a
// file read only in part.
constexpr int kMissing = 1;
constexpr int kBadUse = 2;

struct Options {
  std::string key;
  std::string value;
  // The name of a salt, not the salt itself; useSalt maps it to a settings key.
  std::string salt = "save-slot";
  std::string type;  // empty: as stored (get), int (set)
  bool plain = false;
  std::string dataDir;
};

const char* typeName(Prefs::Type type) {
  switch (type) {
    case Prefs::Type::Int:
      return "int";
    case Prefs::Type::Float:
      return "float";
    case Prefs::Type::String:
      return "string";
  }
  return "?";
}

// Uses the getter that belongs to the given type, so the caller passes the type Prefs::typeOf gave
// for this key.
std::string plainValueText(const std::string& key, Prefs::Type type) {
  switch (type) {
    case Prefs::Type::Int:
      return engine::intText(Prefs::getInt(key));
    case Prefs::Type::Float:
      return engine::floatText(Prefs::getFloat(key));
    case Prefs::Type::String:
      return Prefs::getString(key);
  }
  return {};
}

// Switches the encrypted store to the configured password and the named salt.
bool useSalt(const std::string& saltName, std::ostream& err) {
  // Any name but "common" selects the save-slot salt; the option check in runPrefsCommand admits
  // just these two names.
  std::string saltKey = saltName == "common" ? "store.commonSalt" : "store.saveSlotSalt";
  std::string password = engine::Config::text("store.password");
  std::string salt = engine::Config::text(saltKey);
  if (password.empty() || salt.empty()) {
    err << "error: the settings file lacks store.password or " << saltKey << "\n";
    return false;
  }
  EncryptedPrefs::initialize(password, salt);
  if (!EncryptedPrefs::usable()) {
    err << "error: the configured " << saltName << " salt is too short to use\n";
    return false;
  }
  return true;
}

// Reads the entries of both salts, because the stored keys of both are needed to tell which
// preferences are plain. The requested salt is selected last, so it is the one left active.
int list(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string other = options.salt == "common" ? "save-slot" : "common";
  if (!useSalt(other, err)) return kBadUse;
  std::vector<EncryptedPrefs::Entry> otherEntries = EncryptedPrefs::entries();
  if (!useSalt(options.salt, err)) return kBadUse;
  std::vector<EncryptedPrefs::Entry> entries = EncryptedPrefs::entries();

  // Whatever is not a sealed entry of either salt is a plain preference.
  std::set<std::string> sealed;
  for (const auto* group : {&entries, &otherEntries})
    for (const auto& entry : *group) sealed.insert(entry.storedKey);
  for (const std::string& key : Prefs::keys()) {
    if (sealed.count(key)) continue;
    Prefs::Type type = *Prefs::typeOf(key);
    out << "plain " << key << " (" << typeName(type) << ") = " << plainValueText(key, type) << "\n";
  }
  // An entry without a value is still listed, marked as unreadable, so it does not vanish from the
  // output.
  for (const auto& entry : entries)
    out << options.salt << " " << entry.key << " = " << entry.value.value_or("<unreadable>")
        << "\n";
  if (!otherEntries.empty())
    out << otherEntries.size()
        << (otherEntries.size() == 1 ? " encrypted entry" : " encrypted entries") << " under the "
        << other << " salt (list them with --salt " << other << ")\n";
  return 0;
}

int get(const Options& options, std::ostream& out, std::ostream& err) {
  std::string text;
  if (options.plain) {
    auto type = Prefs::typeOf(options.key);
    if (!type) return kMissing;
    // A plain string can be printed only without --type, since the option admits just int and
    // float.
    if (!options.type.empty() && options.type != typeName(*type)) {
      err << options.key << " is stored as " << typeName(*type) << ", not " << options.type << "\n";
      return kMissing;
    }
    text = plainValueText(options.key, *type);
  } else {
    if (!useSalt(options.salt, err)) return kBadUse;
    auto stored = EncryptedPrefs::getText(options.key);
    if (!stored) return kMissing;
    // An encrypted value is text, so --type is tested by parsing it. Without --type any text
    // passes.
    bool readable = options.type == "int"     ? engine::parseInt(*stored).has_value()
                    : options.type == "float" ? engine::parseFloat(*stored).has_value()
                                              : true;
    if (!readable) {
      err << options.key << " holds \"" << *stored << "\", which the game reads as its default, "
          << "not as " << options.type << "\n";
      return kMissing;
    }
    text = *stored;
  }
  out << text << "\n";
  return 0;
}

// The value is parsed before a store is touched, so a bad value changes nothing. After the check
// exactly one of the two optionals is filled, and that one decides which setter runs.
int set(const Options& options, std::ostream& err) {
  std::optional<int> intValue;
  std::optional<float> floatValue;
  if (options.type == "float") {
    floatValue = engine::parseFloat(options.value);
    // Infinity and NaN are dropped here and then reported like text that is not a number.
    if (floatValue && !std::isfinite(*floatValue)) floatValue.reset();
  } else {
    // An empty type lands here too, which makes int the default of set.
    intValue = engine::parseInt(options.value);
  }
  if (!intValue && !floatValue) {
    err << "error: \"" << options.value << "\" is not "
        << (options.type == "float" ? "a float" : "an int") << " value (whole decimal number"
        << (options.type == "float" ? " or decimal fraction" : "") << ", no spaces)\n";
    return kBadUse;
  }

  if (options.plain) {
    bool stored = intValue ? Prefs::setInt(options.key, *intValue)
                           : Prefs::setFloat(options.key, *floatValue);
    if (!stored) {
      err << "error: the key cannot be stored\n";
      return kBadUse;
    }
  } else {
    if (!useSalt(options.salt, err)) return kBadUse;
    if (intValue)
      EncryptedPrefs::setInt(options.key, *intValue);
    else
      EncryptedPrefs::setFloat(options.key, *floatValue);
  }
  // Both branches share this save; a failure gives status 2 even though the setter has already
  // run.
  if (!Prefs::save()) {
    err << "error: could not save " << Prefs::file().string() << "\n";
    return kBadUse;
  }
  return 0;
}

}  // namespace

int runPrefsCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Reads and writes the stored progress, decrypting with the configured password.",
               "rotorlance prefs"};
  Options options;
  // Lets the options declared on the parent follow the subcommand, as in "prefs get KEY --plain".
  app.fallthrough();
  app.require_subcommand(1);
  app.add_option("--salt", options.salt, "which salt's entries to use")
      ->check(CLI::IsMember({"save-slot", "common"}));
  app.add_option("--type", options.type, "value type (get: check it; set: default int)")
      ->check(CLI::IsMember({"int", "float"}));
  app.add_flag("--plain", options.plain, "the plain preferences, not the encrypted ones");
  auto* dataDirOption = app.add_option("--data-dir", options.dataDir, "the game's data folder");

  CLI::App* listCommand = app.add_subcommand("list", "show every entry");
  CLI::App* getCommand = app.add_subcommand("get", "print one value; exit 1 when missing");
  getCommand->add_option("KEY", options.key)->required();
  CLI::App* setCommand = app.add_subcommand("set", "store one value and save");
  setCommand->add_option("KEY", options.key)->required();
  setCommand->add_option("VALUE", options.value)->required();

  // CLI11 reads the arguments back to front.
  std::vector<std::string> args;
  // Stops at index 2 to leave out the executable and "prefs". For "rotorlance prefs get KEY", argc
  // is 4 and args becomes KEY, get.
  for (int i = argc - 1; i >= 2; --i) args.emplace_back(argv[i]);
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp& help) {
    // Help derives from ParseError, so it has to be caught first; otherwise asking for help would
    // return 2.
    return app.exit(help, out, err);
  } catch (const CLI::ParseError& error) {
    app.exit(error, out, err);
    return kBadUse;
  }

  if (dataDirOption->count() && options.dataDir.empty()) {
    err << "error: --data-dir needs a folder\n";
    return kBadUse;
  }
  // Must come before Prefs::open, whose path is built from dataDir().
  if (!options.dataDir.empty()) engine::setDataDir(options.dataDir);
  // Looking moves nothing: only set may set a bad file aside, as the game would.
  const bool readWhole =
      Prefs::open(engine::dataDir() / "prefs.json",
                  *setCommand ? Prefs::Access::ReadWrite : Prefs::Access::ReadOnly);
  if (!readWhole && !*setCommand)
    err << "warning: " << Prefs::file().string()
        << " could not be read whole (see above); what it holds is shown as far as it could be "
           "read, and the file is left as it is\n";

  // A subcommand converts to true when it was parsed, and require_subcommand(1) makes that exactly
  // one of the three.
  int status = kBadUse;
  if (*listCommand) status = list(options, out, err);
  if (*getCommand) status = get(options, out, err);
  if (*setCommand) status = set(options, err);
  // A successful list or get on a partly read file returns 1, so a calling script can notice. A
  // set keeps its own status.
  return status == 0 && !readWhole && !*setCommand ? kMissing : status;
}
