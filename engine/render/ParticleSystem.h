#pragma once
// CPU particles drawn as camera-facing billboards. A system plays for its duration (again and
// again when looping), emitting at a rate and in bursts; stopping ends emission and lets the
// live particles finish, so isPlaying() stays true until the last one is gone.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SimulationSpace { Local, World };
inline constexpr const char* kSimulationSpaceNames[] = {"Local", "World"};
template <>
struct EnumNames<SimulationSpace> {
  static constexpr const char* const* names = kSimulationSpaceNames;
  static constexpr int count = 2;
};
// Emission shapes; Cone, Box and Hemisphere emit along the local +z axis.
enum class EmitShape { Sphere, Hemisphere, Cone, Box, Point };
inline constexpr const char* kEmitShapeNames[] = {"Sphere", "Hemisphere", "Cone", "Box", "Point"};
template <>
struct EnumNames<EmitShape> {
  static constexpr const char* const* names = kEmitShapeNames;
  static constexpr int count = 5;
};
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;  // 0 or less: every interval until the loop ends
  float repeatInterval = 0.01f;
  void describe(Fields& f) {
    f("time", time);
    f("count", count);
    f("cycles", cycles);
    f("repeatInterval", repeatInterval);
  }
};

struct Particle {
  vec3 position{0};  // world or local, per simulationSpace
  vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color;
};

class ParticleSystem : public Renderer {
  ENGINE_COMPONENT(ParticleSystem)
  ParticleSystem();
  ParticleSystem(const ParticleSystem& o);

  // ---- settings (scene data) ----
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  // A max above the value draws each particle's value between the two.
  float startLifetime = 5, startLifetimeMax = -1;
  float startSpeed = 5, startSpeedMax = -1;
  float startSize = 1, startSizeMax = -1;
  Color startColor;
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  EmitShape shape = EmitShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;
  vec3 shapeBox{1, 1, 1};
  bool colorOverLifetime = false;
  Color colorOverLifetimeStart, colorOverLifetimeEnd;
  bool sizeOverLifetime = false;
  float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 0;

  // ---- control ----
  // Starts (or restarts a stopped) system; a playing one goes on. Children too by default.
  void play(bool withChildren = true);
  void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every live particle; playing and emission are unchanged.
  void clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void emit(int count);
  // Advances the simulation (the frame step does this by itself while playing).
  void simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current loop.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // The colour and size a particle has now, after the over-lifetime settings.
  Color particleColor(const Particle& p) const;
  float particleSize(const Particle& p) const;

  Kind renderKind() const override { return Kind::Particles; }
  void describe(Fields& f) override;
  void update() override;
  void engineActivate() override;

 private:
  void emitOne();
  float random01();
  float range(float lo, float hi);
  void fireBursts(float upTo);

  std::vector<Particle> particles_;
  std::vector<int> burstFired_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_;
};

}  // namespace engine
