#pragma once
// The mixer: a tree of groups (volume in decibels, optional low-pass), parameters exposed by
// name, and snapshots that blend every group to stored settings over unscaled time.
//
// An exposed parameter, once set, holds its group property against snapshots (so a volume
// chosen in the settings survives the pause snapshot) until it is cleared.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerSnapshot {
 public:
  const std::string& name() const { return name_; }
  AudioMixer& mixer() const { return *mixer_; }
  // Blends every group of the mixer toward this snapshot over seconds of unscaled time
  // (at once for 0 or less). A later transition starts from wherever the blend stands.
  void transitionTo(float seconds);
  // Loader for scene data: "audio/mixer.json#Lowpass".
  static std::shared_ptr<AudioMixerSnapshot> load(const std::string& assetPath, std::string& error);

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  std::string name_;
  std::vector<std::array<float, 2>> values_;  // per group: volume dB, low-pass Hz
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  enum Property { Volume = 0, Lowpass = 1 };
  static constexpr float kSilentDb = -80.0f;
  // A low-pass at or above this passes everything; groups start there.
  static constexpr float kLowpassOff = 22000.0f;
  static constexpr int kMaxGroups = 16;

  // 0 dB is unity, each -20 dB a tenth; -80 dB and below is silence.
  static float dbToGain(float db);

  // The mixer that sources play through. Always present: a single "Master" group until the
  // audio service loads the game's mixer.
  static AudioMixer& main();
  static std::shared_ptr<AudioMixer> mainShared();
  static void setMain(std::shared_ptr<AudioMixer> mixer);

  // A mixer from its JSON description; errors name the file (name) and the entry.
  static std::shared_ptr<AudioMixer> fromJson(const nlohmann::json& j, const std::string& name,
                                              std::string& error);
  // Loader for scene data; the main mixer when it came from the same file.
  static std::shared_ptr<AudioMixer> load(const std::string& assetPath, std::string& error);
  static std::shared_ptr<AudioMixer> makeDefault();

  // Exposed parameters. False for a name the mixer does not expose.
  bool setFloat(std::string_view name, float value);
  bool getFloat(std::string_view name, float& value) const;
  // Hands the property back to the snapshots.
  bool clearFloat(std::string_view name);

  AudioMixerSnapshot* findSnapshot(std::string_view name);
  std::shared_ptr<AudioMixerSnapshot> snapshot(std::string_view name);

  int findGroup(std::string_view name) const;  // -1 when missing
  // Where sources that name no group (or a group the mixer lacks) play: the file's
  // "defaultGroup", else the first group.
  int defaultGroup() const { return defaultGroup_; }
  int groupCount() const { return static_cast<int>(groups_.size()); }
  const std::string& groupName(int g) const { return groups_[g].name; }
  int groupParent(int g) const { return groups_[g].parent; }
  // Current values, parameters and blends applied.
  float groupVolume(int g) const { return groups_[g].effective[Volume]; }
  float groupLowpass(int g) const { return groups_[g].effective[Lowpass]; }
  const std::string& path() const { return path_; }
  bool inTransition() const { return transitionLength_ >= 0; }

  // Moves a running transition on by unscaled seconds (the audio service does it every frame).
  void advance(float seconds);
  // Back to the first snapshot with no parameter set and no transition.
  void reset();

  // Values the mixing reads: linear gain and low-pass of a group. Caller holds the audio lock.
  float mixGain(int g) const { return groups_[g].gain; }
  float mixLowpass(int g) const { return groups_[g].effective[Lowpass]; }

 private:
  friend class AudioMixerSnapshot;
  struct Group {
    std::string name;
    int parent = -1;
    std::array<float, 2> defaults{0.0f, kLowpassOff};
    std::array<float, 2> blended{0.0f, kLowpassOff};  // where the snapshots put it
    std::array<float, 2> effective{0.0f, kLowpassOff};
    float gain = 1;
  };
  struct Parameter {
    std::string name;
    int group = 0;
    Property property = Volume;
    bool set = false;
    float value = 0;
  };
  const Parameter* findParameter(std::string_view name) const;
  Parameter* findParameter(std::string_view name);
  void resetValues();
  void startTransition(const AudioMixerSnapshot& to, float seconds);
  void applyBlend(float t);
  void refresh();

  std::string path_;
  int defaultGroup_ = 0;
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::vector<std::array<float, 2>> from_, to_;
  float transitionLength_ = -1;  // < 0: none running
  float transitionElapsed_ = 0;
};

}  // namespace engine
