/*
 * Builds the link and the text for a board code and passes the text to the current backend; a
 * refused share is logged and reported as false.
 */
#include "game/UI/BoardShare.h"

#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "game/Board/BoardCode.h"

namespace Tollgrove::WordGame {

std::string& BoardShare::PlayAddress() {
    static std::string address = "https://tollgrove.example/play/";
    return address;
}

std::string BoardShare::Link(std::string_view code) {
    const Engine::Backend* backend = Engine::Backend::Current();
    const std::string page = backend != nullptr ? backend->PageAddress() : std::string();
    // An empty page address, which is also what having no backend leaves, falls back to
    // `PlayAddress()`.
    return BoardCode::Link(page.empty() ? PlayAddress() : page, code);
}

std::string BoardShare::Text(std::string_view code) { return "Play my Tollgrove Words board: " + Link(code); }

bool BoardShare::Share(std::string_view code) {
    Engine::Backend* backend = Engine::Backend::Current();
    // Without a code there is no board to link, so this returns before anything is sent or logged.
    if (code.empty() || backend == nullptr) return false;
    if (!backend->ShareText(Text(code))) {
        Engine::Log::Warning("[BoardShare] The board's link could not be shared.");
        return false;
    }
    return true;
}

}  // namespace Tollgrove::WordGame
