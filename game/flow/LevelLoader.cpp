/*
 * Binds operation names to methods that each load one fixed scene. The maps, the cutscene and the
 * selection go by scene name through campaign::loadScene, while the menu goes by build index
 * straight to the scene manager.
 */
#include "game/flow/LevelLoader.h"

#include "engine/scene/SceneManager.h"
#include "game/flow/CampaignProgress.h"

void LevelLoader::operations(engine::Operations<LevelLoader>& ops) {
  ops("LoadLevel1", &LevelLoader::LoadLevel1);
  ops("LoadLevel2", &LevelLoader::LoadLevel2);
  ops("LoadLevel3", &LevelLoader::LoadLevel3);
  ops("LoadLevel4", &LevelLoader::LoadLevel4);
  ops("LoadCutscene", &LevelLoader::LoadCutscene);
  ops("LoadMain", &LevelLoader::LoadMain);
  ops("LoadMenu", &LevelLoader::LoadMenu);
}

void LevelLoader::LoadLevel1() { campaign::loadScene("Heli"); }
void LevelLoader::LoadLevel2() { campaign::loadScene("Heli2"); }
void LevelLoader::LoadLevel3() { campaign::loadScene("Heli3"); }
void LevelLoader::LoadLevel4() { campaign::loadScene("Heli4"); }
void LevelLoader::LoadCutscene() { campaign::loadScene("Cutscene"); }
void LevelLoader::LoadMain() { campaign::loadScene("Main"); }

void LevelLoader::LoadMenu() {
  // With no current scene manager the button does nothing.
  if (auto* scenes = engine::SceneManager::current()) scenes->loadScene(0);
}
