#pragma once

#include <string>
#include <vector>

namespace Engine {

class Scene;

/// What a screen reader gets of the scene, as JSON for the browser page's mirror:
/// `{"items":[...],"say":[...]}`: every focus target of the screen as it stands (so screens slid away and
/// whatever a panel covers are left out), the grids their `IFocusGroup`s make, and the texts (reading
/// what they show unless named otherwise; none while empty), lists and list items an `AccessibleLabel`
/// marks, on the screen. Items come in visual order (`KeyboardFocus::SortVisually`), a grid's cells
/// and a list's items right after it. Each has its `path`,
/// `role` ("button", "textbox", "gridcell", "grid", "text", "list", "listitem"), `name` (the label's name, or
/// else the visible texts of the object and its descendants), `rect` [x, y, width, height] in drawable
/// pixels (+y up), `shown` (false for a list's row scrolled out of its view), `pressed` (true or false for a toggle or a control holding one, else null),
/// `selected`, `focused` (the keyboard's focus) and `parent` (the grid or list it belongs to, or null).
/// `say` holds the announcements given to it.
class ReaderView {
public:
    static std::string ToJson(const Scene& scene, const std::vector<std::string>& said);
};

}  // namespace Engine
