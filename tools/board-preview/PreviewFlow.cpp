#include "tools/board-preview/PreviewFlow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/Game/GameManager.h"
#include "game/PlayField/LetterTile.h"

namespace Tollgrove::WordGame {

void PreviewFlow::Configure(PreviewScreen* previewScreen, const WordBoard& wordBoard) {
    screen = previewScreen;
    state = GameManager::CreateNewBoardState(wordBoard);
    configured = true;
}

// Set up on the first frame, once the canvas has its size, as the game does when a level starts.
void PreviewFlow::Start() {
    if (!configured) return;
    screen->board->Initialize();
    screen->grid->Initialize();
    screen->board->OnWordFound += [this](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool all) {
        OnWordFound(word, tiles, all);
    };
    screen->board->OnSelectedWordChanged += [this](const std::u16string& word) { OnSelectedWordChanged(word); };
    screen->title->SetText(Engine::Concat(state.wordBoardId, "  ", state.wordBoardSize, " x ", state.wordBoardSize));
    screen->FitTo(state.wordBoardSize, state.words);
    screen->board->Setup(state);
    screen->grid->Setup(state);
    ShowProgress();
}

void PreviewFlow::OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& tiles, bool foundAllWords) {
    for (LetterTile* tile : tiles) {
        const auto index = static_cast<std::size_t>(tile->TileIndex());
        if (index < state.tileStates.size()) state.tileStates[index] = BoardState::TileState::Found;
    }
    for (std::size_t i = 0; i < state.words.size(); ++i) {
        if (state.words[i] == word) state.foundWords[i] = true;
    }
    Engine::Log::Info(Engine::Concat("[BoardPreview] Found ", Engine::Utf16ToUtf8(word)));
    ShowProgress();
    screen->grid->FoundWord(word, tiles, [this, foundAllWords](Engine::GameObject*, const std::vector<std::any>&) {
        if (foundAllWords) BoardComplete();
    });
}

void PreviewFlow::OnSelectedWordChanged(const std::u16string& word) {
    screen->selection->SetText(Engine::Utf16ToUtf8(word));
}

void PreviewFlow::ShowProgress() {
    const auto found = std::count(state.foundWords.begin(), state.foundWords.end(), true);
    screen->progress->SetText(Engine::Concat("FOUND ", found, " / ", state.words.size()));
}

void PreviewFlow::BoardComplete() {
    Engine::Log::Info("[BoardPreview] Board complete");
    screen->complete->SetActive(true);
}

}  // namespace Tollgrove::WordGame
