/*
 * Shows a word's meaning at once when its pack is not loading, or else parks the word in `pending`
 * and lets Update finish the job once the fetch has ended.
 */
#include "game/UI/MeaningCard.h"

#include <optional>
#include <utility>

#include "engine/platform/ResourcePacks.h"
#include "game/Game/Meanings.h"
#include "game/UI/UIText.h"

namespace Tollgrove::WordGame {

bool MeaningCard::ShowFor(const std::string& word) {
    pending.clear();
    if (Engine::ResourcePacks::Request(Meanings::Pack) == Engine::ResourcePacks::State::Loading) {
        pending = word;
        UIText::Set(wordText.Get(), word);
        UIText::Set(meaningText.Get(), "\u2026");
        gameObject()->SetActive(true);
        return true;
    }
    return Fill(word);
}

bool MeaningCard::Fill(const std::string& word) {
    const std::optional<std::string> meaning = Meanings::Of(word);
    // A miss leaves the texts and the active flag as they were, which is why Update has to close
    // the waiting card itself.
    if (!meaning) return false;
    UIText::Set(wordText.Get(), word);
    UIText::Set(meaningText.Get(), *meaning);
    gameObject()->SetActive(true);
    return true;
}

void MeaningCard::Update() {
    if (pending.empty() || Engine::ResourcePacks::Poll(Meanings::Pack) == Engine::ResourcePacks::State::Loading)
        return;
    const std::string word = std::move(pending);
    // A moved-from string has unspecified contents, so this clear is what ends the wait.
    pending.clear();
    if (!Fill(word)) Close();
}

void MeaningCard::Close() {
    pending.clear();
    gameObject()->SetActive(false);
}

bool MeaningCard::IsOpen() const { return gameObject()->ActiveSelf(); }

}  // namespace Tollgrove::WordGame
