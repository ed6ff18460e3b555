#pragma once

#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Scene;

/// The keyboard's focus on the UI, and the ring drawn around it.
///
/// Focus targets are the active, interactable `Button`s and `Toggle`s and the `IFocusable`s that can
/// take focus, each only while a tap at its centre would reach it: on the screen and not under a
/// panel's cover. A target inside another one (a row's toggle) is that one's part, not a stop of its
/// own. So a shown panel holds the focus inside itself and a screen slid away holds none.
/// Tab and Shift+Tab step through the targets in visual order (rows from the top, each row from the
/// left), an `IFocusGroup`'s members being one stop (the focused member, or else the group's first);
/// Enter or Space taps the focused target's centre; the arrow keys move to the nearest target in that
/// direction (inside the focused target's group when it has one); a typed letter asks that group (or
/// the first group on the screen) where the focus goes.
///
/// When the focused target stops being one (a panel covered it, its screen left), it is remembered and
/// the focus moves to the first target there is (or, for a group's member, to its nearest neighbour in
/// the group); once a remembered target is reachable again and the one that took over is not, the
/// focus goes back to it. The ring shows from the first focus key until the pointer goes down.
class KeyboardFocus {
public:
    /// The run's one (a part of the `EngineContext`).
    static KeyboardFocus& Get();

    /// Handles this frame's keys and keeps the focus on a target; call once a frame after the pointer
    /// events.
    void Process(Scene& scene, const std::vector<InputEvent>& events);
    GameObject* Focused() const { return focused_.Get(); }
    bool RingShown() const { return ringShown_ && focused_; }
    /// Moves the focus (nullptr clears it) and shows the ring, as a key would.
    void SetFocus(GameObject* target);
    /// Draws the ring around the focused target, over everything; nothing while it is hidden.
    void DrawRing(Backend& backend) const;
    /// Forgets the focus and what it remembered, for a new scene or a test.
    void Reset();

    /// The focus targets of the scene, in visual order.
    static void CollectTargets(const Scene& scene, std::vector<GameObject*>& out);
    /// Puts objects with rectangles in visual order: rows from the top, a row being the topmost one left
    /// and every next one whose centre lies within its height, each row from the left; a list's rows
    /// scrolled out of its view count as at the view's nearer edge, in list order.
    static void SortVisually(std::vector<GameObject*>& objects);

    /// The ring's bands in reference pixels (times the canvas scale factor, at least one pixel each): a
    /// light one next to the target and a dark one around it, so that one of the two stands out at least
    /// 3:1 against any colour beside it.
    static constexpr float kRingBand = 6.0f;

private:
    friend class EngineContext;  // one per run, a part of it
    KeyboardFocus() = default;
    void KeepOnTarget(const std::vector<GameObject*>& targets);
    void Step(const std::vector<GameObject*>& targets, int direction);
    void Move(const std::vector<GameObject*>& targets, Key key);
    void TypeLetter(const std::vector<GameObject*>& targets, char32_t letter);
    void Press(Scene& scene);
    void Focus(GameObject* target);
    void Place(GameObject* target, bool provisional);
    GameObject* NearestInGroup(const std::vector<GameObject*>& targets) const;

    Ref<GameObject> focused_;
    std::vector<Ref<GameObject>> remembered_;
    bool ringShown_ = false;
    bool provisional_ = false;  ///< placed by the focus itself, not by a key: follows the first target
    Ref<GameObject> focusGroup_;  ///< the group of the focused target, and its centre, when last seen
    Vector2 focusCentre_;
};

}  // namespace Engine
