// tollgrove-words in the browser: the same scene as the desktop program, on the WebGL backend, with the
// data directory kept in the browser's storage (mounted by pre.js) and the resources packaged in.
#include "engine/automation/AppOptions.h"
#include "engine/backends/web/WebProgram.h"
#if TG_WEB_GAME_SCENE
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"
#else
#include "engine/samples/SampleScene.h"
#endif

int main() {
    Engine::AppOptions options;
    options.resources = "/Resources";
    options.dataDir = "/data";
    options.ApplyToPlatform();
#if TG_WEB_GAME_SCENE
    Engine::RunWebProgram(options,
                          [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
#else
    Engine::RunWebProgram(options, [] { Engine::SampleScene::Build(); });
#endif
    return 0;
}
