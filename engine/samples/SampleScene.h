#pragma once

namespace Engine {

class GameObject;

/// Builds the engine's sample scene in the current scene: a 4 x 4 board of letter tiles that a drag
/// selects, the selected letters, a button that counts its clicks, a toggle, a scroll list of 30 items
/// and a title, on a 1080 x 1920 reference canvas. It is the engine's own end-to-end fixture; the paths
/// of its objects (for scripts) are listed in `SampleScene.cpp`.
class SampleScene {
public:
    /// The letters of the board, row by row from the top-left.
    static constexpr const char* kLetters = "WORDTILEGAMEPLAY";
    static constexpr int kColumns = 4;
    static constexpr int kListItems = 30;

    /// Creates the scene's objects under a root "Canvas" and returns it, active.
    static GameObject* Build();
};

}  // namespace Engine
