// tollgrove-words in the browser: the same scene as the desktop program, on the WebGL backend, with the
// data directory kept in the browser's storage (storage.js) and the resources packaged in, but for the
// sound effects, made here by the desktop build's synthesiser rather than downloaded.
#include <filesystem>
#include <system_error>

#include "engine/automation/AppOptions.h"
#include "engine/backends/web/WebProgram.h"
#include "engine/core/Log.h"
#include "tools/soundgen/SoundEffects.h"
#if TG_WEB_GAME_SCENE
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"
#else
#include "engine/samples/SampleScene.h"
#endif

namespace {

void MakeSounds(const std::filesystem::path& resources) {
    const std::filesystem::path folder = resources / "sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Tollgrove::SoundEffects::Clip& clip : Tollgrove::SoundEffects::Make()) {
        if (!Tollgrove::SoundEffects::WriteWav((folder / clip.fileName).string(), clip.pcm))
            Engine::Log::Warning(Engine::Concat("[Sound] Cannot make ", clip.fileName));
    }
}

}  // namespace

int main() {
    Engine::AppOptions options;
    options.resources = "/Resources";
    options.dataDir = "/data";
    options.ApplyToPlatform();
    MakeSounds(options.resources);
#if TG_WEB_GAME_SCENE
    Engine::RunWebProgram(options,
                          [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
#else
    Engine::RunWebProgram(options, [] { Engine::SampleScene::Build(); });
#endif
    return 0;
}
