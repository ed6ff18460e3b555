#pragma once

#include <string>
#include <string_view>

namespace Tollgrove::WordGame {

/// Sending a player's board on: its link and the text shared with it.
class BoardShare {
public:
    /// The browser build's address, where the page does not know its own (the desktop). Designer setting.
    static std::string& PlayAddress();
    /// The board's link: the page's own address in a browser, else `PlayAddress()`, with "#b=CODE".
    static std::string Link(std::string_view code);
    /// "Play my Tollgrove Words board: LINK".
    static std::string Text(std::string_view code);
    /// Hands the text to the platform (share sheet or clipboard); false when it could not.
    static bool Share(std::string_view code);
};

}  // namespace Tollgrove::WordGame
