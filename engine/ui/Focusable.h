#pragma once

namespace Engine {

class GameObject;

/// Something a tap works on that is not a `Button` or `Toggle` (a letter tile): the keyboard focus can
/// rest on it while `CanTakeFocus`, and pressing Enter or Space on it taps its centre. Like a button it
/// is reachable only where a tap at its centre reaches the click handler above it.
class IFocusable {
public:
    virtual ~IFocusable() = default;
    virtual bool CanTakeFocus() const = 0;
};

/// An object whose focusable descendants form one group (a board of tiles): the arrow keys move the
/// focus only among them while it is on one, and a typed letter asks the group where the focus goes.
class IFocusGroup {
public:
    virtual ~IFocusGroup() = default;
    /// The member that should take the focus for a typed letter, or nullptr to leave it where it is.
    /// `focused` is the object that has the focus now (maybe none, maybe outside the group).
    virtual GameObject* FocusForLetter(char32_t letter, const GameObject* focused) = 0;
};

}  // namespace Engine
