/*
 * Runs a particle effect on the CPU. play() resets the clock, and update() feeds frame time to
 * simulate() while the system plays. Each step ages and moves the live particles, then spends its
 * time on the start delay and after that on bursts and steady emission, loop by loop. New
 * particles all come from emitOne(), which enforces the limit. The playing flag drops once
 * emission has ended and no particle is left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Effects draw from their own sequence so spawning one never shifts the game's random numbers.
uint32_t nextSeed() {
  static uint32_t seed = 0x9e3779b9u;
  seed = seed * 1664525u + 1013904223u;
  // An odd seed is never zero, a state random01() could not leave, since its shifts and xors map
  // zero to zero.
  return seed | 1u;
}
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() : rng_(nextSeed()) { setInlineShader(ShaderKind::Additive); }

// A copy starts afresh: same settings, no particles, not playing.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o), duration(o.duration), looping(o.looping), playOnAwake(o.playOnAwake),
      startDelay(o.startDelay), startLifetime(o.startLifetime), startLifetimeMax(o.startLifetimeMax),
      startSpeed(o.startSpeed), startSpeedMax(o.startSpeedMax), startSize(o.startSize),
      startSizeMax(o.startSizeMax), startColor(o.startColor), gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace), maxParticles(o.maxParticles), rateOverTime(o.rateOverTime),
      bursts(o.bursts), shape(o.shape), shapeRadius(o.shapeRadius), shapeAngle(o.shapeAngle),
      shapeBox(o.shapeBox), colorOverLifetime(o.colorOverLifetime),
      colorOverLifetimeStart(o.colorOverLifetimeStart), colorOverLifetimeEnd(o.colorOverLifetimeEnd),
      sizeOverLifetime(o.sizeOverLifetime), sizeOverLifetimeStart(o.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(o.sizeOverLifetimeEnd), rng_(nextSeed()) {}

float ParticleSystem::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// With hi at or below lo, as with the default maxima of -1, the result is lo and no random number
// is used up.
float ParticleSystem::range(float lo, float hi) { return hi > lo ? lo + (hi - lo) * random01() : lo; }

void ParticleSystem::play(bool withChildren) {
  if (withChildren) {
    for (auto* ps : gameObject().getComponentsInChildren<ParticleSystem>(true))
      if (ps != this) ps->play(false);
  }
  // A stopped system that still has live particles gets past this and restarts its clock, keeping
  // those particles.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  emitCarry_ = 0;
  burstFired_.assign(bursts.size(), 0);
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
  if (withChildren) {
    for (auto* ps : gameObject().getComponentsInChildren<ParticleSystem>(true))
      if (ps != this) ps->stop(false, behavior);
  }
  emitting_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::clear(bool withChildren) {
  if (withChildren) {
    for (auto* ps : gameObject().getComponentsInChildren<ParticleSystem>(true))
      if (ps != this) ps->clear(false);
  }
  particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  vec3 pos{0}, dir{0, 0, 1};
  auto unitVector = [&] {
    float z = range(-1, 1), a = range(0, 2 * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return vec3(r * std::cos(a), r * std::sin(a), z);
  };
  switch (shape) {
    case EmitShape::Sphere:
    case EmitShape::Hemisphere: {
      dir = unitVector();
      if (shape == EmitShape::Hemisphere) dir.z = std::abs(dir.z);
      // The cube root spreads points evenly through the volume: 0.125 becomes half the radius,
      // inside which lies an eighth of the volume.
      pos = dir * (shapeRadius * std::cbrt(random01()));
      break;
    }
    case EmitShape::Cone: {
      float a = range(0, 2 * math::kPi);
      // The square root does the same for a disc: 0.25 gives r = 0.5, and with a shapeAngle of 25
      // that particle leans 12.5 degrees.
      float r = std::sqrt(random01());
      vec2 radial{std::cos(a) * r, std::sin(a) * r};
      pos = vec3(radial * shapeRadius, 0);
      // Particles at the rim lean out by the full angle, those at the centre go straight.
      float tilt = std::clamp(shapeAngle, 0.0f, 90.0f) * math::kDeg2Rad * r;
      dir = glm::normalize(vec3(std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)));
      break;
    }
    case EmitShape::Box:
      pos = vec3(range(-0.5f, 0.5f) * shapeBox.x, range(-0.5f, 0.5f) * shapeBox.y, range(-0.5f, 0.5f) * shapeBox.z);
      break;
    case EmitShape::Point: dir = unitVector(); break;
  }
  Particle p;
  float speed = range(startSpeed, startSpeedMax);
  // World particles take the emitter's pose once, at birth, and do not follow it later; local ones
  // stay relative to it.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().transformPoint(pos);
    p.velocity = transform().transformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // Never zero, since colour and size over lifetime divide by it.
  p.lifetime = std::max(1e-4f, range(startLifetime, startLifetimeMax));
  p.size = range(startSize, startSizeMax);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::fireBursts(float upTo) {
  if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
  for (size_t b = 0; b < bursts.size(); ++b) {
    const ParticleBurst& burst = bursts[b];
    // Without this floor, an interval of 0 with endless cycles would keep the loop below from
    // moving on in time.
    float interval = std::max(burst.repeatInterval, 1e-3f);
    while (burst.cycles <= 0 || burstFired_[b] < burst.cycles) {
      // Time 1, interval 0.5 and 3 cycles fire at 1, 1.5 and 2; a step reaching 1.6 fires the
      // first two and leaves the third for later.
      float at = burst.time + burstFired_[b] * interval;
      if (at > upTo || at > std::max(0.0f, duration)) break;
      emit(burst.count);
      ++burstFired_[b];
    }
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) dt = 0;
  // Live particles first, so new ones start at age zero this step.
  vec3 gravity{0, -kGravity * gravityModifier, 0};
  // Local particles need gravity in the emitter's axes, or a tilted emitter would make them fall
  // sideways.
  if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
    gravity = transform().inverseTransformDirection(gravity);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, since that one has not been aged yet.
      // Order is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  float step = dt;
  // Only the rest of the step goes to emission: a delay of 0.3 in a step of 0.5 leaves 0.2.
  if (emitting_ && delayLeft_ > 0) {
    float used = std::min(delayLeft_, step);
    delayLeft_ -= used;
    step -= used;
  }
  // Data may hold any numbers: a negative duration lasts no time, a negative rate emits
  // nothing, and no step emits more than the system can hold (the count must fit an int).
  const float length = std::max(0.0f, duration);
  const float rate = std::max(0.0f, rateOverTime);
  const float room = static_cast<float>(std::max(0, maxParticles)) + 1;
  // One pass per loop the step touches. From time 0, a duration of 1 and a step of 2.5 give passes
  // of 1, 1 and 0.5.
  while (emitting_ && delayLeft_ <= 0) {
    float from = time_;
    float to = std::min(length, time_ + step);
    fireBursts(to);
    // Fractions carry over: at rate 10 and steps of 0.016 each adds 0.16, so the seventh reaches
    // 1.12, emits one and keeps 0.12.
    emitCarry_ += rate * (to - from);
    // Negated so that NaN is caught as well, which has no int value.
    if (!(emitCarry_ < room)) emitCarry_ = room;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n);
    step -= to - from;
    time_ = to;
    if (time_ < length) break;
    // A duration of zero ends even when looping, as the step would never be used up; its bursts at
    // time 0 have fired by now.
    if (!looping || length <= 0) {
      emitting_ = false;
      break;
    }
    // A new loop: its bursts fire again from its start.
    time_ = 0;
    burstFired_.assign(bursts.size(), 0);
    if (step <= 0) break;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::update() {
  if (playing_) simulate(Time::deltaTime());
}

void ParticleSystem::engineActivate() {
  Renderer::engineActivate();
  if (playOnAwake) play(false);
}

Color ParticleSystem::particleColor(const Particle& p) const {
  if (!colorOverLifetime) return p.color;
  return p.color * Color::lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
}

float ParticleSystem::particleSize(const Particle& p) const {
  if (!sizeOverLifetime) return p.size;
  return p.size * math::lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, p.age / p.lifetime);
}

// Settings only: the clock, the emission state and the live particles are not listed.
void ParticleSystem::describe(Fields& f) {
  f("duration", duration);
  f("looping", looping);
  f("playOnAwake", playOnAwake);
  f("startDelay", startDelay);
  f("startLifetime", startLifetime);
  f("startLifetimeMax", startLifetimeMax);
  f("startSpeed", startSpeed);
  f("startSpeedMax", startSpeedMax);
  f("startSize", startSize);
  f("startSizeMax", startSizeMax);
  f("startColor", startColor);
  f("gravityModifier", gravityModifier);
  f("simulationSpace", simulationSpace);
  f("maxParticles", maxParticles);
  f("rateOverTime", rateOverTime);
  f("bursts", bursts);
  f("shape", shape);
  f("shapeRadius", shapeRadius);
  f("shapeAngle", shapeAngle);
  f("shapeBox", shapeBox);
  f("colorOverLifetime", colorOverLifetime);
  f("colorOverLifetimeStart", colorOverLifetimeStart);
  f("colorOverLifetimeEnd", colorOverLifetimeEnd);
  f("sizeOverLifetime", sizeOverLifetime);
  f("sizeOverLifetimeStart", sizeOverLifetimeStart);
  f("sizeOverLifetimeEnd", sizeOverLifetimeEnd);
  describeRenderer(f);
}

}  // namespace engine
