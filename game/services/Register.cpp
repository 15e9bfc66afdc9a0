#include "game/services/Register.h"

#include "game/services/ActivateAd.h"
#include "game/services/GoogleAdsManager.h"

void registerServicesComponents() {
  engine::ComponentRegistry::add<GoogleAdsManager>();
  engine::ComponentRegistry::add<ActivateAd>();
}
