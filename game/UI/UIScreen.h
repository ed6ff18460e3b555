#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/UI/ScreenData.h"

namespace Tollgrove::WordGame {

class GameManager;

/// A full-screen panel of the screen stack, and the base of every screen. The screen controller finds
/// screens by `id`, slides their rectangles (and `worldObjects`, which sit outside the canvas) in and
/// out, and calls the hooks below; the base versions do nothing.
class UIScreen : public Engine::Component {
public:
    TG_COMPONENT(UIScreen)

    std::string id;
    /// Objects outside the canvas that belong to the screen and slide along with it.
    std::vector<Engine::Ref<Engine::GameObject>> worldObjects;
    /// The texts that name the screen ("CATEGORIES"; a level's category and number), said for a screen
    /// reader, in this order, each time the screen is shown.
    std::vector<Engine::Ref<Engine::Text>> titleTexts;
    /// What `titleTexts` read now, those showing text joined by ", "; empty when none does.
    std::string Title() const;
    /// The game manager whose progress the screen shows, handed by the scene that builds it (none for
    /// screens tried on their own, which then show no progress).
    Engine::Ref<GameManager> gameManager;

    /// The screen's own rectangle; nullptr when its object has a plain transform.
    Engine::RectTransform* RectT() const;

    /// Once, at the controller's start-up, before the screen is first hidden.
    virtual void Initialize() {}
    /// Every time the screen is about to be shown, with the data of the show request (`std::monostate`
    /// when none was given); also, with no data, on the current screen when an overlay above it is hidden.
    virtual void OnShowing(const ScreenData& data) { (void)data; }
    /// The back key was released while this screen is current, or while it is the overlay in view and
    /// holds the back key.
    virtual void OnBackClicked() {}
    /// True while this screen, shown as an overlay, waits for the player (a card with DONE): the back key
    /// is then its, not the screen's under it.
    virtual bool HoldsBackKey() const { return false; }
    /// The canvas changed size; screens whose content is placed by code place it again here.
    virtual void OnScreenResized() {}

    void RemapReferences(Engine::ReferenceMap& map) override {
        for (auto& object : worldObjects) map.Remap(object);
        for (auto& text : titleTexts) map.Remap(text);
    }
};

}  // namespace Tollgrove::WordGame
