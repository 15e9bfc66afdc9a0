/*
 * Builds mixers from JSON and works out the volume, low-pass cutoff and gain of each group. Values
 * pass through layers: defaults or a snapshot fill blended, transitions move it, and refresh
 * copies it to effective, lays the set parameters on top and derives the gain. Methods that change
 * a mixer in use take the mix engine's lock, while applyBlend, refresh and resetValues leave
 * locking to their callers.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/MixEngine.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// All mixers share the engine's mutex, which frameUpdate and mixForTests hold while rendering, so
// group values do not change in the middle of a render. It is not recursive: code that holds it
// must not call a method that locks it again.
std::mutex& audioLock() { return audio::detail::MixEngine::get().mutex(); }

// The default mixer is built on first use, so main() has something to return even before the
// service starts.
std::shared_ptr<AudioMixer>& mainSlot() {
  static std::shared_ptr<AudioMixer> mixer = AudioMixer::makeDefault();
  return mixer;
}

// Reads an optional number member; false with error set when it is there but not a number.
bool optionalNumber(const Json& obj, const char* key, float& out, const std::string& where,
                    std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  // The range is tested as a double because 1e39 is a valid JSON number but too large for a float.
  // The negated comparison also rejects NaN.
  if (!it->is_number() || !(std::abs(it->get<double>()) <= std::numeric_limits<float>::max())) {
    error = where + ": \"" + key + "\" must be a number within the float range";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool readGroupValues(const Json& obj, std::array<float, 2>& values, const std::string& where,
                     std::string& error) {
  // A missing member leaves its value as the caller filled it in: group defaults for a group, and
  // the group's defaults for a snapshot.
  if (!optionalNumber(obj, "volume", values[AudioMixer::Volume], where, error)) return false;
  if (!optionalNumber(obj, "lowpass", values[AudioMixer::Lowpass], where, error)) return false;
  // applyBlend takes the logarithm of the cutoff, which needs a value above zero.
  if (values[AudioMixer::Lowpass] <= 0) {
    error = where + ": \"lowpass\" must be above 0 Hz";
    return false;
  }
  return true;
}

}  // namespace

float AudioMixer::dbToGain(float db) {
  // Levels at or below the threshold become exactly 0, which the power below would never reach.
  // Above it, each 20 dB is a factor of ten: 0 dB gives 1 and 20 dB gives 10.
  if (db <= kSilentDb) return 0;
  return std::pow(10.0f, db / 20.0f);
}

AudioMixer& AudioMixer::main() { return *mainSlot(); }
std::shared_ptr<AudioMixer> AudioMixer::mainShared() { return mainSlot(); }

// Null installs a fresh default, so the slot is filled again before the lock is released. Snapshot
// handles given out earlier keep the old mixer alive after the swap.
void AudioMixer::setMain(std::shared_ptr<AudioMixer> mixer) {
  if (!mixer) mixer = makeDefault();
  std::shared_ptr<AudioMixer> old;
  {
    std::lock_guard lock(audioLock());
    old = std::move(mainSlot());
    mainSlot() = std::move(mixer);
  }
  // The old mixer (and what it owns) is released here, outside the lock.
}

// The fixed input passes every check in fromJson, so the error text is not looked at.
std::shared_ptr<AudioMixer> AudioMixer::makeDefault() {
  std::string error;
  return fromJson(Json{{"groups", Json::array({Json{{"name", "Master"}}})}}, "", error);
}

// Groups are read first because the default group, parameters and snapshots refer to them by
// index. The first problem ends the build with null, and the partly built mixer is dropped.
std::shared_ptr<AudioMixer> AudioMixer::fromJson(const Json& j, const std::string& name,
                                                 std::string& error) {
  auto fail = [&](std::string why) {
    error = name + ": " + why;
    return nullptr;
  };
  if (!j.is_object()) return fail("a mixer is a JSON object");
  auto groups = j.find("groups");
  if (groups == j.end() || !groups->is_array() || groups->empty())
    return fail("\"groups\" must be a non-empty list");
  if (groups->size() > static_cast<size_t>(kMaxGroups))
    return fail("more than " + std::to_string(kMaxGroups) + " groups");

  auto m = std::make_shared<AudioMixer>();
  m->path_ = name;
  for (size_t i = 0; i < groups->size(); ++i) {
    const Json& g = (*groups)[i];
    const std::string where = "groups[" + std::to_string(i) + "]";
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
        g["name"].get<std::string>().empty())
      return fail(where + ": a group needs a \"name\"");
    Group group;
    group.name = g["name"].get<std::string>();
    if (m->findGroup(group.name) >= 0)
      return fail(where + ": group \"" + group.name + "\" is defined twice");
    if (auto p = g.find("parent"); p != g.end()) {
      if (!p->is_string()) return fail(where + ": \"parent\" must be a group name");
      // Only groups already read can be found, so a parent's index is lower than its child's and
      // neither a cycle nor a group that is its own parent can occur.
      group.parent = m->findGroup(p->get<std::string>());
      if (group.parent < 0)
        return fail(where + " \"" + group.name + "\": parent \"" + p->get<std::string>() +
                    "\" is not a group listed before it");
    }
    if (!readGroupValues(g, group.defaults, where + " \"" + group.name + "\"", error)) {
      error = name + ": " + error;
      return nullptr;
    }
    group.blended = group.defaults;
    m->groups_.push_back(std::move(group));
  }

  if (auto d = j.find("defaultGroup"); d != j.end()) {
    if (!d->is_string()) return fail("\"defaultGroup\" must be a group name");
    m->defaultGroup_ = m->findGroup(d->get<std::string>());
    if (m->defaultGroup_ < 0)
      return fail("\"defaultGroup\": no group \"" + d->get<std::string>() + "\"");
  }

  if (auto params = j.find("parameters"); params != j.end()) {
    if (!params->is_object()) return fail("\"parameters\" must be an object of names");
    for (auto& [key, p] : params->items()) {
      const std::string where = "parameter \"" + key + "\"";
      if (!p.is_object() || !p.contains("group") || !p["group"].is_string())
        return fail(where + ": needs a \"group\"");
      Parameter param;
      param.name = key;
      param.group = m->findGroup(p["group"].get<std::string>());
      if (param.group < 0)
        return fail(where + ": no group \"" + p["group"].get<std::string>() + "\"");
      if (p.contains("property") && !p["property"].is_string())
        return fail(where + ": \"property\" must be \"volume\" or \"lowpass\"");
      const std::string property = p.value("property", std::string("volume"));
      if (property == "volume") {
        param.property = Volume;
      } else if (property == "lowpass") {
        param.property = Lowpass;
      } else {
        return fail(where + ": property \"" + property + "\" is not \"volume\" or \"lowpass\"");
      }
      // Each property of a group has at most one parameter; with two, refresh would let the later
      // one in the list silently win.
      for (auto& other : m->parameters_)
        if (other.group == param.group && other.property == param.property)
          return fail(where + ": the property is already exposed as \"" + other.name + "\"");
      m->parameters_.push_back(std::move(param));
    }
  }

  if (auto snaps = j.find("snapshots"); snaps != j.end()) {
    if (!snaps->is_array()) return fail("\"snapshots\" must be a list");
    for (size_t i = 0; i < snaps->size(); ++i) {
      const Json& s = (*snaps)[i];
      const std::string where = "snapshots[" + std::to_string(i) + "]";
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        return fail(where + ": a snapshot needs a \"name\"");
      auto snap = std::make_unique<AudioMixerSnapshot>();
      // A plain pointer is enough, because the mixer owns the snapshot and handles from snapshot()
      // share ownership of the mixer.
      snap->mixer_ = m.get();
      snap->name_ = s["name"].get<std::string>();
      if (m->findSnapshot(snap->name_))
        return fail(where + ": snapshot \"" + snap->name_ + "\" is defined twice");
      // Starting from the defaults lets a snapshot list only what it changes: with a default
      // volume of -6, one that sets just lowpass to 800 holds -6 and 800. There is one entry per
      // group in group order, which applyBlend and resetValues rely on when indexing.
      for (auto& g : m->groups_) snap->values_.push_back(g.defaults);
      if (auto values = s.find("groups"); values != s.end()) {
        if (!values->is_object()) return fail(where + ": \"groups\" must be an object");
        for (auto& [groupName, v] : values->items()) {
          const int g = m->findGroup(groupName);
          const std::string at = where + " \"" + snap->name_ + "\" group \"" + groupName + "\"";
          if (g < 0) return fail(at + ": no such group");
          if (!v.is_object()) return fail(at + ": values must be an object");
          if (!readGroupValues(v, snap->values_[g], at, error)) {
            error = name + ": " + error;
            return nullptr;
          }
        }
      }
      m->snapshots_.push_back(std::move(snap));
    }
  }
  // Not reset(): the main mixer is first built here, possibly while the audio lock is held.
  m->resetValues();
  return m;
}

std::shared_ptr<AudioMixer> AudioMixer::load(const std::string& assetPath, std::string& error) {
  // Reusing the main mixer for its own path makes a snapshot such as "audio/mixer.json#Lowpass"
  // act on the mixer being heard rather than on a second copy. To read the file anew, initialize
  // first replaces the main mixer.
  if (auto current = mainShared();
      current && !current->path_.empty() && current->path_ == assetPath)
    return current;
  std::ifstream in(audio::resolveAssetPath(assetPath));
  if (!in) {
    error = assetPath + ": cannot open the mixer file";
    return nullptr;
  }
  // With exceptions turned off, bad syntax yields a discarded value instead of a throw.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = assetPath + ": not valid JSON";
    return nullptr;
  }
  return fromJson(j, assetPath, error);
}

const AudioMixer::Parameter* AudioMixer::findParameter(std::string_view name) const {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

AudioMixer::Parameter* AudioMixer::findParameter(std::string_view name) {
  // as_const selects the const overload; without it this function would call itself endlessly.
  return const_cast<Parameter*>(std::as_const(*this).findParameter(name));
}

bool AudioMixer::setFloat(std::string_view name, float value) {
  Parameter* p = findParameter(name);
  if (!p) return false;
  std::lock_guard lock(audioLock());
  // The value overrides snapshots and transitions until clearFloat or a reset.
  p->set = true;
  p->value = value;
  refresh();
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& value) const {
  const Parameter* p = findParameter(name);
  if (!p) return false;
  // This is the value in use: the override if one is set, otherwise the snapshot or transition
  // value at this moment.
  value = groups_[p->group].effective[p->property];
  return true;
}

bool AudioMixer::clearFloat(std::string_view name) {
  Parameter* p = findParameter(name);
  if (!p) return false;
  std::lock_guard lock(audioLock());
  // blended kept moving under the override, so the property jumps to where the blend is now, not
  // to where it was when setFloat was called.
  p->set = false;
  refresh();
  return true;
}

AudioMixerSnapshot* AudioMixer::findSnapshot(std::string_view name) {
  for (auto& s : snapshots_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::snapshot(std::string_view name) {
  AudioMixerSnapshot* s = findSnapshot(name);
  if (!s) return nullptr;
  // The handle points at the snapshot but shares ownership of the mixer, so holding a snapshot
  // keeps its mixer alive.
  return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s);
}

int AudioMixer::findGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

void AudioMixer::startTransition(const AudioMixerSnapshot& to, float seconds) {
  audio::detail::ensureAttached();  // the blend moves on with the frames
  std::lock_guard lock(audioLock());
  from_.clear();
  // Starting from blended lets a new transition take over smoothly from an unfinished one. Using
  // effective would bake parameter overrides into the blend, where clearFloat could not remove
  // them.
  for (auto& g : groups_) from_.push_back(g.blended);
  to_ = to.values_;
  transitionElapsed_ = 0;
  transitionLength_ = seconds;
  // A length of zero or less lands on the snapshot within this call and leaves no transition
  // running.
  applyBlend(seconds > 0 ? 0.0f : 1.0f);
}

void AudioMixer::advance(float seconds) {
  // A negative length means that no transition is running.
  if (transitionLength_ < 0) return;
  std::lock_guard lock(audioLock());
  transitionElapsed_ += seconds;
  // With a length of 2 seconds and 0.5 elapsed, t is 0.25; overshoot is clamped in applyBlend.
  applyBlend(transitionLength_ > 0 ? transitionElapsed_ / transitionLength_ : 1.0f);
}

void AudioMixer::applyBlend(float t) {
  // Volume moves evenly in decibels: from 0 to -20 dB, t = 0.25 gives -5. A cutoff going from
  // 16000 to 1000 Hz is at 4000 when t = 0.5, not at 8500.
  t = std::clamp(t, 0.0f, 1.0f);
  for (size_t g = 0; g < groups_.size(); ++g) {
    auto& b = groups_[g].blended;
    b[Volume] = from_[g][Volume] + (to_[g][Volume] - from_[g][Volume]) * t;
    // Cutoffs blend by octaves, so the sweep sounds even rather than rushing at the end.
    b[Lowpass] = std::exp2(std::log2(from_[g][Lowpass]) +
                           (std::log2(to_[g][Lowpass]) - std::log2(from_[g][Lowpass])) * t);
    if (t >= 1) b = to_[g];  // land exactly on the snapshot's values
  }
  if (t >= 1) transitionLength_ = -1;
  refresh();
}

// Effective values are rebuilt from blended each time, so a cleared parameter leaves nothing
// behind. Gains come last because they depend on the overrides. Each gain covers its own group
// only; the parent's is not multiplied in here.
void AudioMixer::refresh() {
  for (auto& g : groups_) g.effective = g.blended;
  for (auto& p : parameters_)
    if (p.set) groups_[p.group].effective[p.property] = p.value;
  for (auto& g : groups_) g.gain = dbToGain(g.effective[Volume]);
}

void AudioMixer::reset() {
  std::lock_guard lock(audioLock());
  resetValues();
}

// Clears the overrides and returns to the first snapshot, or to the group defaults when there are
// no snapshots. On a mixer in use the caller must hold the lock.
void AudioMixer::resetValues() {
  for (auto& p : parameters_) p.set = false;
  for (size_t g = 0; g < groups_.size(); ++g)
    groups_[g].blended = snapshots_.empty() ? groups_[g].defaults : snapshots_[0]->values_[g];
  // Stops a running transition, which would otherwise overwrite these values at the next advance.
  transitionLength_ = -1;
  refresh();
}

// Blends the mixer that owns the snapshot, even if it is not the main one. frameUpdate advances
// only the main mixer, so a timed blend elsewhere needs its own calls to advance.
void AudioMixerSnapshot::transitionTo(float seconds) { mixer_->startTransition(*this, seconds); }

std::shared_ptr<AudioMixerSnapshot> AudioMixerSnapshot::load(const std::string& assetPath,
                                                             std::string& error) {
  const auto hash = assetPath.find('#');
  // Rejects both "mixer.json" and "mixer.json#", as neither names a snapshot.
  if (hash == std::string::npos || hash + 1 == assetPath.size()) {
    error = assetPath + ": a snapshot is named as \"mixer.json#Snapshot\"";
    return nullptr;
  }
  auto mixer = AudioMixer::load(assetPath.substr(0, hash), error);
  if (!mixer) return nullptr;
  // The result shares ownership of the mixer, so a newly loaded one outlives the local pointer.
  auto snap = mixer->snapshot(std::string_view(assetPath).substr(hash + 1));
  if (!snap)
    error = assetPath + ": the mixer has no snapshot \"" + assetPath.substr(hash + 1) + "\"";
  return snap;
}

}  // namespace engine
