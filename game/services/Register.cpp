#include "game/services/Register.h"

#include "engine/services/Services.h"
#include "engine/storage/Config.h"
#include "game/services/ActivateAd.h"
#include "game/services/GPGManager.h"
#include "game/services/GPGMenuButtons.h"
#include "game/services/GoogleAdsManager.h"

namespace {
// The one incremental achievement: rammings until it unlocks, unless the settings say.
constexpr int kRammingSteps = 25;
}  // namespace

void registerServicesComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::add<ActivateAd>();
  ComponentRegistry::add<GPGManager>();
  ComponentRegistry::add<GPGMenuButtons>();
  ComponentRegistry::add<GoogleAdsManager>();
}

void configureServiceStandIns(const std::filesystem::path& dataDir, bool offline) {
  using namespace engine::services;
  auto ads = LocalAdSettings::fromConfig();
  // Either source can switch the service off: passing false does not bring back a service the
  // settings declare offline.
  ads.offline = ads.offline || offline;
  configureAds(ads);

  auto games = LocalGameServicesSettings::fromConfig(dataDir);
  games.offline = games.offline || offline;
  const std::string ramming = engine::Config::text("gameServices.achievements.ramming");
  const bool stepsGiven = engine::Config::has("gameServices.rammingSteps");
  const int steps = static_cast<int>(
      stepsGiven ? engine::Config::integer("gameServices.rammingSteps", kRammingSteps)
                 : kRammingSteps);
  // Without a step setting the count is 25; a setting of 10 gives 10. A count of zero or less, or
  // an empty achievement identifier, adds no entry here.
  if (!ramming.empty() && steps > 0) games.achievementSteps[ramming] = steps;
  configureGameServices(games);
}
