#include "engine/services/LocalAdSdk.h"

#include <algorithm>

#include "engine/core/MainThread.h"
#include "engine/services/ConfigValues.h"

namespace engine::services {

namespace {
using Clock = SdkClock;

float seconds(Clock::Duration d) { return std::chrono::duration<float>(d).count(); }

template <class Interface>
class LocalAd;
}  // namespace

// Everything here is touched on the main loop only; the worker thread merely waits out the
// latency and hands closures to the main loop. Ads and answers hold it weakly, so whatever
// arrives after the SDK is gone finds it expired and does nothing.
struct LocalAdSdk::Core {
  LocalAdSettings settings;
  SdkWorker* worker = nullptr;
  std::weak_ptr<Core> self;

  // The ad on screen. Held strongly: the game may drop its own handle while the ad is up (a
  // newer load replacing it), and the viewer must still get the reward and the close.
  std::shared_ptr<void> showing;
  std::string showingTitle;
  std::string showingUnit;
  Clock::TimePoint showStart{};
  Clock::Duration showLength{};
  uint64_t showToken = 0;

  // Runs fn(core) on the main loop after delay, if the SDK still exists then.
  void answer(Clock::Duration delay, std::function<void(Core&)> fn) {
    worker->schedule(delay, [weak = self, fn = std::move(fn)]() mutable {
      mainThread::post([weak, fn = std::move(fn)] {
        if (auto core = weak.lock()) fn(*core);
      });
    });
  }
};

namespace {

enum class AdState { Ready, Showing, Spent, Destroyed };

template <class Interface>
class LocalAd : public Interface, public std::enable_shared_from_this<LocalAd<Interface>> {
 public:
  LocalAd(std::weak_ptr<LocalAdSdk::Core> core, std::string unit, std::string title)
      : core_(std::move(core)), unit_(std::move(unit)), title_(std::move(title)) {}

  bool canShowAd() const override { return state_ == AdState::Ready && !core_.expired(); }

  void destroy() override {
    if (state_ == AdState::Showing)
      if (auto core = core_.lock(); core && core->showing.get() == this) core->showing.reset();
    state_ = AdState::Destroyed;
  }

 protected:
  // Puts the ad up, or answers with the failed-to-show event.
  void beginShow() {
    auto core = core_.lock();
    if (!core) return;  // the SDK is gone; nothing could ever answer
    std::optional<AdError> refusal;
    if (state_ == AdState::Destroyed)
      refusal = AdError{AdError::ShowError, "The ad has been destroyed."};
    else if (state_ != AdState::Ready)
      refusal = AdError{AdError::ShowError, "The ad has already been shown."};
    else if (core->showing)
      refusal = AdError{AdError::ShowError, "Another ad is being shown."};
    else if (core->settings.showFails) {
      refusal = AdError{AdError::ShowError, "The ad could not be shown."};
      state_ = AdState::Spent;
    }
    auto self = this->shared_from_this();
    if (refusal) {
      core->answer(core->settings.latency, [self, error = *refusal](LocalAdSdk::Core&) {
        if (self->state_ != AdState::Destroyed) self->onAdFullScreenContentFailed.raise(error);
      });
      return;
    }
    state_ = AdState::Showing;
    core->showing = self;
    core->showingTitle = title_;
    core->showingUnit = unit_;
    core->showStart = core->worker->clock().now();
    core->showLength = core->settings.showDuration;
    const uint64_t token = ++core->showToken;
    core->answer(core->showLength, [self, token](LocalAdSdk::Core& c) {
      if (c.showToken != token || self->state_ != AdState::Showing) return;
      c.showing.reset();
      self->state_ = AdState::Spent;
      self->finish(c);
    });
  }
  // The user has watched the ad to its end.
  virtual void finish(LocalAdSdk::Core&) {
    if (state_ != AdState::Destroyed) this->onAdFullScreenContentClosed.raise();
  }

  AdState state_ = AdState::Ready;

 private:
  std::weak_ptr<LocalAdSdk::Core> core_;
  std::string unit_;
  std::string title_;
};

class LocalInterstitialAd final : public LocalAd<InterstitialAd> {
 public:
  using LocalAd::LocalAd;
  void show() override { beginShow(); }
};

class LocalRewardedAd final : public LocalAd<RewardedAd> {
 public:
  using LocalAd::LocalAd;
  void show(RewardCallback onUserEarnedReward) override {
    if (canShowAd()) onReward_ = std::move(onUserEarnedReward);
    beginShow();
  }

 private:
  void finish(LocalAdSdk::Core& core) override {
    auto reward = std::move(onReward_);
    if (reward && state_ != AdState::Destroyed)
      reward(Reward{core.settings.rewardType, core.settings.rewardAmount});
    LocalAd::finish(core);
  }
  RewardCallback onReward_;
};

// Answers a load. Its outcome is decided when it is requested, so settings changed
// afterwards do not reach loads already in flight.
template <class Ad, class Callback>
void load(LocalAdSdk::Core& core, const std::string& adUnitId, const char* title, Callback cb) {
  std::optional<AdError> refusal;
  if (adUnitId.empty())
    refusal = AdError{AdError::InvalidRequest, "The ad unit identifier is empty."};
  else if (core.settings.offline)
    refusal = AdError{AdError::NetworkError, "The network cannot be reached."};
  else if (!core.settings.fill)
    refusal = AdError{AdError::NoFill, "No ad to show."};
  core.answer(core.settings.latency,
              [adUnitId, title, refusal, cb = std::move(cb)](LocalAdSdk::Core& live) {
                if (!cb) return;
                if (refusal) return cb(nullptr, refusal);
                cb(std::make_shared<Ad>(live.self, adUnitId, title), std::nullopt);
              });
}

}  // namespace

LocalAdSettings LocalAdSettings::fromConfig() {
  LocalAdSettings s;
  s.fill = config::flag("ads.fill", s.fill);
  s.offline = config::flag("ads.offline", s.offline);
  s.latency = config::duration("ads.latencySeconds", s.latency);
  s.showFails = config::flag("ads.showFailure", s.showFails);
  s.showDuration = config::duration("ads.showSeconds", s.showDuration);
  if (Config::has("ads.rewardType")) s.rewardType = Config::text("ads.rewardType", s.rewardType);
  if (Config::has("ads.rewardAmount"))
    s.rewardAmount = Config::number("ads.rewardAmount", s.rewardAmount);
  return s;
}

LocalAdSdk::LocalAdSdk(LocalAdSettings settings)
    : worker_(settings.clock), core_(std::make_shared<Core>()) {
  core_->settings = std::move(settings);
  core_->worker = &worker_;
  core_->self = core_;
}

LocalAdSdk::~LocalAdSdk() {
  // Expire the core first: closures already on the main loop's queue find nothing to call.
  core_.reset();
}

void LocalAdSdk::initialize(std::function<void()> onComplete) {
  core_->answer(core_->settings.latency, [cb = std::move(onComplete)](Core&) {
    if (cb) cb();
  });
}

void LocalAdSdk::loadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                    InterstitialAd::LoadCallback callback) {
  load<LocalInterstitialAd>(*core_, adUnitId, "Advertisement", std::move(callback));
}

void LocalAdSdk::loadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                RewardedAd::LoadCallback callback) {
  load<LocalRewardedAd>(*core_, adUnitId, "Rewarded advertisement", std::move(callback));
}

std::optional<Overlay> LocalAdSdk::currentOverlay() const {
  if (!core_->showing) return std::nullopt;
  const auto left = core_->showLength - (worker_.clock().now() - core_->showStart);
  Overlay o;
  o.title = core_->showingTitle;
  o.lines = {"Ad unit " + core_->showingUnit};
  o.totalSeconds = seconds(core_->showLength);
  o.secondsRemaining = std::max(0.0f, seconds(left));
  return o;
}

void LocalAdSdk::setSettings(const LocalAdSettings& settings) {
  auto clock = core_->settings.clock;
  core_->settings = settings;
  core_->settings.clock = std::move(clock);
}

const LocalAdSettings& LocalAdSdk::settings() const { return core_->settings; }

}  // namespace engine::services
