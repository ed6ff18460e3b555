#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/PlayField/PlayFieldBuilder.h"

namespace Tollgrove::WordGame {

/// The game's look in one place: the canvas, the palette, the type sizes and the game screen's
/// measures, in reference pixels (docs/design/look.md lists the same values). Every scene that shows
/// the game's screens, the board preview included, takes its colours and sizes from here.
struct Look {
    // Canvas: portrait, scaled with the screen, matching width and height half-way.
    static constexpr Engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};
    static constexpr float kMatchWidthOrHeight = 0.5f;
    /// The portrait column; on a wider canvas it is centred and the sides show the background.
    static constexpr float kColumnWidth = 1080.0f;
    /// A screen wider than tall shows at least this much of the canvas: 844 x 390 (a phone turned) at
    /// half a pixel per reference pixel, so its smallest type (32) is 16 pixels.
    static constexpr Engine::Vector2 kTurnedResolution{1560.0f, 780.0f};

    // Palette.
    static constexpr Engine::Color kBackgroundTop = Engine::Color::Hex(0x1F2A44);
    static constexpr Engine::Color kBackgroundBottom = Engine::Color::Hex(0x2E4170);
    static constexpr Engine::Color kTile = Engine::Color::Hex(0xFFF4DC);
    static constexpr Engine::Color kLetter = Engine::Color::Hex(0x22252B);
    static constexpr Engine::Color kSelectedTile = Engine::Color::Hex(0xFFB703);
    static constexpr Engine::Color kSelectedLetter = Engine::Color::Hex(0x1F2A44);
    static constexpr Engine::Color kSelectedOutline = Engine::Color::Hex(0x1F2A44);
    static constexpr Engine::Color kLine = Engine::Color::Hex(0xFFB703, 0.85f);
    static constexpr Engine::Color kSlot = Engine::Color{1.0f, 1.0f, 1.0f, 0.16f};
    static constexpr Engine::Color kPrimary = Engine::Color::Hex(0x2EC4B6);
    static constexpr Engine::Color kPrimaryLabel = Engine::Color::Hex(0x0B1F2A);
    static constexpr Engine::Color kHint = Engine::Color::Hex(0xFF7B54);
    static constexpr Engine::Color kHintLabel = Engine::Color::Hex(0xFFFFFF);
    static constexpr Engine::Color kTitle = Engine::Color::Hex(0xFFF4DC);
    static constexpr Engine::Color kSecondary = Engine::Color::Hex(0xC9D3EA);
    static constexpr Engine::Color kCompleted = Engine::Color::Hex(0x7BD389);
    static constexpr Engine::Color kLocked = Engine::Color::Hex(0x8892A6);
    /// A tile whose chain was not taken pulses to this (with reduced motion): the hint colour, lightened.
    static constexpr Engine::Color kAnswer = Engine::Color::Hex(0xFFB39C);

    // Type: font sizes. Nothing a player must read is smaller than `kSmall`.
    static constexpr float kTitleSize = 72.0f;
    static constexpr float kButtonSize = 52.0f;
    static constexpr float kBodySize = 40.0f;
    static constexpr float kSmall = 32.0f;

    // The game screen, from the top: the top bar, the word grid, the selected letters' band and the
    // letter board, a square standing `kBoardBottom` above the bottom edge.
    static constexpr float kMargin = 40.0f;
    /// The smallest side of anything a player taps: 44 pixels on a phone 360 pixels wide, and a little more.
    static constexpr float kControl = 140.0f;
    static constexpr float kTopBarHeight = 170.0f;
    /// The top bar's buttons stand closer to the edges than the rest, so its lines have room between them.
    static constexpr float kTopBarMargin = 24.0f;
    static constexpr float kBackButtonSide = kControl;
    static constexpr float kGap = 20.0f;
    static constexpr float kWordGridWidth = 1000.0f;
    static constexpr float kSelectedWordBandHeight = kControl;
    static constexpr float kBoardBottom = 60.0f;
    static constexpr float kMaxBoardSide = 1000.0f;
    static constexpr float kMinBoardSide = 200.0f;
    static constexpr float kMaxSlot = 90.0f;
    static constexpr float kMinSlot = 30.0f;
    /// The word grid takes at most this share of the screen height.
    static constexpr float kWordGridShare = 0.3f;

    /// The play field's look (tiles, slots, line) in the palette above.
    static PlayFieldBuilder::Look PlayField();
    /// A tall thin picture running from the background's top colour to its bottom one, for a
    /// background image stretched over the screen.
    static std::shared_ptr<Engine::Sprite> BackgroundGradient();
};

}  // namespace Tollgrove::WordGame
