// tollgrove-words in the browser: the same scene as the desktop program, on the WebGL backend, with the
// data directory kept in the browser's storage (storage.js) and the resources packaged in, but for the
// sound effects, made here by the desktop build's synthesiser rather than downloaded. A board link's
// "#b=CODE" in the page's address opens that board.
#include <filesystem>
#include <system_error>

#include "engine/automation/AppOptions.h"
#include "engine/backends/web/WebProgram.h"
#include "engine/core/Log.h"
#include "tools/soundgen/SoundEffects.h"
#if TG_WEB_GAME_SCENE
#include "engine/backends/web/WebTextInput.h"
#include "game/Board/BoardCode.h"
#include "game/Scene/GameScene.h"
#include "game/Scene/SceneSettings.h"
#include "game/UI/UIScreenCreate.h"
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

#if TG_WEB_GAME_SCENE
// A board link ("...#b=CODE") opens its board: at start, and when the fragment changes while the page is
// open. Only the b= value is taken, and only as a code; a fragment without one is not the game's.
void OpenLinkedBoard() {
    // Longer than any code may be, so that a longer one is refused as too long rather than cut to one.
    constexpr std::size_t kRead = Tollgrove::WordGame::BoardCode::kMaxCodeLength * 4;
    const std::string fragment = "#" + Engine::WebTextInput::PageFragment(kRead);
    if (Tollgrove::WordGame::BoardCode::CodeInText(fragment).empty()) return;
    Tollgrove::WordGame::UIScreenCreate::OpenOnStart(fragment);
}
#endif

}  // namespace

int main() {
    Engine::AppOptions options;
    options.resources = "/Resources";
    options.dataDir = "/data";
    options.ApplyToPlatform();
    MakeSounds(options.resources);
#if TG_WEB_GAME_SCENE
    OpenLinkedBoard();
    tg_follow_page_fragment(OpenLinkedBoard);
    Engine::RunWebProgram(options,
                          [] { Tollgrove::WordGame::GameScene::Build(Tollgrove::WordGame::SceneSettings{}); });
#else
    Engine::RunWebProgram(options, [] { Engine::SampleScene::Build(); });
#endif
    return 0;
}
