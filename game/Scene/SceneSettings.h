#pragma once

#include <string>

namespace Tollgrove::WordGame {

/// The designer settings the scene gives its components. The catalogue (categories, daily puzzles,
/// starting hints, the completion count-down) comes from the resource "catalogue.json".
struct SceneSettings {
    /// Duration of every screen slide, in milliseconds.
    float slideDuration = 350.0f;
    /// The game's identifier with the video advertising service.
    std::string adGameId = "tollgrove-words-demo";
    std::string contactUsUrl = "https://tollgrove.example/contact";
    std::string privacyPolicyUrl = "https://tollgrove.example/privacy";
    /// The game's own page, where RATE US goes on a platform without a store.
    std::string gamePageUrl = "https://tollgrove.example/";
    /// The browser build's address: a shared board's link where the game is not itself a page.
    std::string playAddress = "https://tollgrove.example/play/";
};

}  // namespace Tollgrove::WordGame
