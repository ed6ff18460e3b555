#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

/// A button that hands a text to the platform to send on (the share sheet where there is one, else the
/// clipboard) and answers on its own label for a moment: "COPIED", or "NOT COPIED" when the platform took
/// nothing. The game itself sends nothing anywhere.
class ShareButton : public Engine::Component {
public:
    TG_COMPONENT(ShareButton)

    /// The text to share, asked for at each tap; nothing is shared while it is empty.
    std::function<std::string()> text;
    Engine::Ref<Engine::Text> label;
    std::string idleLabel = "SHARE";
    static constexpr double kAnswerSeconds = 2.0;

    void RemapReferences(Engine::ReferenceMap& map) override { map.Remap(label); }
    /// What the last tap handed over (for tests and the dump's readers).
    const std::string& LastShared() const { return lastShared; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnClicked();

    std::string lastShared;
    double answeredAt = -1.0;
};

}  // namespace Tollgrove::WordGame
