// The encrypted store's cost: 10,000 writes then 10,000 reads of progress-like keys, in
// memory (a flush is one file write, measured apart).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"

namespace {

constexpr int kOperations = 10000;

// Gives one benchmark an open store in a fresh directory and removes both at the end. Prefs is
// reached through static calls, so two of these must not be alive together: the second would close
// the first one's store.
struct TempStore {
  TempStore() {
    // An array rather than a pointer to a literal, because mkdtemp writes the final name over the
    // X characters.
    char pattern[] = "/tmp/rotorlance-bench-XXXXXX";
    dir = mkdtemp(pattern);
    engine::log::setConsole(false);
    engine::Prefs::closeForTests();
    engine::Prefs::open(dir / "prefs.json");
    engine::EncryptedPrefs::initialize("Tarw5kup", "HoldSlot");
  }
  ~TempStore() {
    // Closed while its directory still exists, and only then is the directory deleted.
    engine::Prefs::closeForTests();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// Built on the first call and shared after that: 12 named keys and 52 numbered ones make 64.
const std::vector<std::string>& keys() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> names{"Lives",   "Score",   "HighScore",    "Missiles",
                                   "Sheilds", "Special", "CurrentLevel", "CurrentPlayer",
                                   "SoundOn", "Menu",    "map1beat",     "Heli4"};
    for (int i = 0; i < 52; ++i) names.push_back("Key" + std::to_string(i));
    return names;
  }();
  return list;
}

void BM_EncryptedWritesThenReads(benchmark::State& state) {
  TempStore store;
  const auto& names = keys();
  for (auto _ : state) {
    // The 64 keys are used in turn, so each is written 156 or 157 times per iteration and most
    // writes replace an existing value.
    for (int i = 0; i < kOperations; ++i)
      engine::EncryptedPrefs::setInt(names[i % names.size()], i);
    long long sum = 0;
    for (int i = 0; i < kOperations; ++i)
      sum += engine::EncryptedPrefs::getInt(names[i % names.size()]);
    benchmark::DoNotOptimize(sum);
  }
  // A fixed figure per iteration, not a running total: 10,000 writes and 10,000 reads.
  state.counters["ops"] = 2 * kOperations;
}
BENCHMARK(BM_EncryptedWritesThenReads)->Unit(benchmark::kMillisecond);

void BM_SaveWithProgressKeys(benchmark::State& state) {
  TempStore store;
  // Fills in all keys before timing, so the set of keys stays the same from the first measured
  // save to the last.
  for (const auto& name : keys()) engine::EncryptedPrefs::setInt(name, 1);
  int n = 0;
  for (auto _ : state) {
    engine::EncryptedPrefs::setInt("Score", ++n);  // something to write each time
    benchmark::DoNotOptimize(engine::EncryptedPrefs::save());
  }
}
BENCHMARK(BM_SaveWithProgressKeys)->Unit(benchmark::kMicrosecond);

void BM_InitializeSwitchingSalts(benchmark::State& state) {
  TempStore store;
  // One iteration holds two initialisations, so the reported time is for the pair. The second
  // argument differs from the previous call's each time, including the first, which follows the
  // one in TempStore.
  for (auto _ : state) {
    engine::EncryptedPrefs::initialize("Tarw5kup", "7opa459ruli");
    engine::EncryptedPrefs::initialize("Tarw5kup", "HoldSlot");
  }
}
BENCHMARK(BM_InitializeSwitchingSalts);

}  // namespace
