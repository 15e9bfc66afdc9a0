#include "game/services/Register.h"

#include "game/services/ActivateAd.h"
#include "game/services/GPGManager.h"
#include "game/services/GPGMenuButtons.h"
#include "game/services/GoogleAdsManager.h"

void registerServicesComponents() {
  engine::ComponentRegistry::add<GoogleAdsManager>();
  engine::ComponentRegistry::add<ActivateAd>();
  engine::ComponentRegistry::add<GPGManager>();
  engine::ComponentRegistry::add<GPGMenuButtons>();
}
