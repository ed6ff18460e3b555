#include "game/UI/MeaningCard.h"

#include <optional>

#include "game/Game/Meanings.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

bool MeaningCard::ShowFor(const std::string& word) {
    const std::optional<std::string> meaning = Meanings::Of(word);
    if (!meaning) return false;
    UIText::Set(wordText.Get(), word);
    UIText::Set(meaningText.Get(), *meaning);
    gameObject()->SetActive(true);
    return true;
}

void MeaningCard::Close() { gameObject()->SetActive(false); }

bool MeaningCard::IsOpen() const { return gameObject()->ActiveSelf(); }

}  // namespace Tollgrove::WordGame
