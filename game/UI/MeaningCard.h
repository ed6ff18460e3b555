#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

/// The small card that tells what a found word means (from `Meanings`), over the game screen until a
/// tap or the back key closes it. It sits on its panel, which is inactive while the card is closed.
class MeaningCard : public Engine::Component {
public:
    TG_COMPONENT_NOCOPY(MeaningCard)

    Engine::Ref<Engine::Text> wordText;
    Engine::Ref<Engine::Text> meaningText;

    /// Opens the card for an upper-case word; false (and nothing shown) when the data has no meaning.
    /// While the meanings are still being fetched (the browser's first tap) the card shows the word and
    /// "…", then the meaning once they are in, or closes when there is none or the fetch failed.
    bool ShowFor(const std::string& word);
    void Close();
    bool IsOpen() const;
    bool IsWaiting() const { return !pending.empty(); }

protected:
    void Update() override;

private:
    /// Shows the word's meaning; false when it has none.
    bool Fill(const std::string& word);

    std::string pending;  // the word whose meaning is on its way
};

}  // namespace Tollgrove::WordGame
