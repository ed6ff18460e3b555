/*
 * Drives how one tile looks and how it answers when its chain is not taken. Answer starts a timer
 * and enables the component, Update moves the shake or the colour pulse on with each frame, and
 * the component switches itself off when the answer ends or the tile is selected or found. The
 * selection and hint setters write colours, sprite and mark at once, without the timer.
 */
#include "game/PlayField/LetterTile.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/ui/AccessibleLabel.h"
#include "game/PlayField/LetterBoard.h"

namespace Tollgrove::WordGame {

namespace {
constexpr float kShakeCycles = 3.0f;
constexpr float kShakeFraction = 0.08f;  ///< of the tile's side, at the start
constexpr float kTwoPi = 6.28318531f;
}  // namespace

void LetterTile::Answer(bool reducedMotion) {
    answerElapsed = 0.0f;
    answerPulse = reducedMotion;
    // Only a tile that answers needs its frames.
    SetEnabled(true);
}

void LetterTile::Update() {
    // A tile enabled without an answer running, such as one just created, drops out of the frame
    // updates here.
    if (!Answering()) {
        SetEnabled(false);
        return;
    }
    // Selected again or found: the board's look and the flight take over.
    if (selected || found) {
        // A found tile keeps its position, because the flight may already be moving it. The pulse
        // colour needs no reset for a tile selected again: SetSelected has written the background.
        answerElapsed = -1.0f;
        if (!found) transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        SetEnabled(false);
        return;
    }
    answerElapsed += Engine::Clock::Get().DeltaTime();
    const float t = answerElapsed / kAnswerSeconds;
    if (t >= 1.0f) {
        EndAnswer();
        return;
    }
    // Half a sine period: the amount is 0 at the start, 1 at 0.14 s and back near 0 at 0.28 s.
    if (answerPulse) {
        // Up to the answer colour and back, as one smooth swell.
        const float amount = std::sin(t * kTwoPi / 2.0f);
        if (Engine::Image* background = backgroundImage.Get())
            background->SetColor(Engine::Color::Lerp(backgroundNormalColor, answerColor, amount));
        return;
    }
    // The local position is in the parent's units, so the tile's own scale has to be multiplied
    // in. With a side of 100, the first peak comes near t = 1/12, at about 100 * 0.08 * 11/12 =
    // 7.3.
    const Engine::RectTransform* rect = gameObject()->GetRectTransform();
    const float side = rect != nullptr ? rect->Size().x * transform()->LocalScale().x : 0.0f;
    const float offset = side * kShakeFraction * (1.0f - t) * std::sin(t * kShakeCycles * kTwoPi);
    transform()->SetLocalPosition({offset, 0.0f, 0.0f});
}

void LetterTile::EndAnswer() {
    answerElapsed = -1.0f;
    // Restores just what this kind of answer changed, since the last frame usually stops short of
    // the exact rest value.
    if (answerPulse) {
        if (Engine::Image* background = backgroundImage.Get()) background->SetColor(backgroundNormalColor);
    } else {
        transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    SetEnabled(false);
}

void LetterTile::SetSelected(bool isSelected) {
    selected = isSelected;
    if (auto* label = gameObject()->GetComponent<Engine::AccessibleLabel>()) label->SetSelected(isSelected);
    if (Engine::Image* background = backgroundImage.Get()) {
        background->SetSprite(isSelected ? selectedSprite : normalSprite);
        background->SetColor(isSelected ? backgroundSelectedColor : backgroundNormalColor);
    }
    if (Engine::Text* text = letterText.Get()) text->SetColor(isSelected ? letterSelectedColor : letterNormalColor);
    if (Engine::GameObject* mark = selectedMark.Get()) mark->SetActive(isSelected);
}

void LetterTile::SetHintLook(bool isHint) {
    // Must come first: it resets sprite, mark and both colours, and would overwrite the hint
    // colours if called later.
    SetSelected(false);
    if (Engine::Image* background = backgroundImage.Get(); background != nullptr && isHint) {
        background->SetColor(hintBackgroundColor);
    }
    if (Engine::Text* text = letterText.Get()) text->SetColor(isHint ? hintLetterColor : letterNormalColor);
}

void LetterTile::SetReaderName(std::string name) {
    Engine::AccessibleLabel* label = &Engine::AccessibleLabel::On(*gameObject());
    label->SetName(std::move(name));
    // SetSelected skips a tile that has no label yet, so the current state is copied over here.
    label->SetSelected(selected);
}

bool LetterTile::CanTakeFocus() const { return !found && gameObject()->GetComponentInParent<LetterBoard>() != nullptr; }

void LetterTile::RemapReferences(Engine::ReferenceMap& map) {
    map.Remap(backgroundImage);
    map.Remap(letterText);
    map.Remap(selectedMark);
}

}  // namespace Tollgrove::WordGame
