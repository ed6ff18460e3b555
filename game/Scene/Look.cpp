/*
 * Turns the palette and measures of `Look` into two things ready for use: a filled-in set of play
 * field settings and a picture of the background gradient. Both are built afresh on each call and
 * share no state.
 */
#include "game/Scene/Look.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Tollgrove::WordGame {

PlayFieldBuilder::Look Look::PlayField() {
    PlayFieldBuilder::Look look;
    look.letterTileSide = 200.0f;
    look.letterCapHeightFraction = 0.6f;
    look.tileCornerRadius = 28.0f;
    look.tileSpacing = 16.0f;
    look.tileTouchOffset = 0.75f;  // three quarters of a tile, so that diagonals pass between corners
    look.lineThickness = 100.0f;
    look.slotSize = kMaxSlot;
    look.slotCornerRadius = 14.0f;
    look.spaceBetweenLetters = 8.0f;
    look.spaceBetweenWords = 40.0f;
    look.spaceBetweenRows = 14.0f;
    look.tile = kTile;
    look.letter = kLetter;
    look.selectedTile = kSelectedTile;
    look.selectedLetter = kSelectedLetter;
    look.line = kLine;
    look.slot = kSlot;
    look.selectedOutline = kSelectedOutline;
    look.selectedOutlineThickness = 14.0f;
    look.hintLetter = kTitle;
    look.answer = kAnswer;
    return look;
}

std::shared_ptr<Engine::Sprite> Look::BackgroundGradient() {
    constexpr int kRows = 256;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kRows * 4);
    for (int row = 0; row < kRows; ++row) {
        // Dividing by 255, not 256, lets the last row reach 1.0, so row 0 is exactly the top
        // colour and row 255 exactly the bottom one.
        const Engine::Color c =
            Engine::Color::Lerp(kBackgroundTop, kBackgroundBottom, static_cast<float>(row) / (kRows - 1));
        // A cast alone would cut off the fraction: a channel that comes out at 30.999 has to be
        // stored as 31, not 30.
        for (float channel : {c.r, c.g, c.b, 1.0f})
            rgba.push_back(static_cast<std::uint8_t>(std::lround(channel * 255.0f)));
    }
    return std::make_shared<Engine::Sprite>(1, kRows, std::move(rgba));
}

}  // namespace Tollgrove::WordGame
