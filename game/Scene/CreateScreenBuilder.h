#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "game/Board/WordBoardCreator.h"
#include "game/UI/UIScreenCreate.h"

namespace Tollgrove::WordGame {

/// Builds the create screen ("create"): the words and title fields, the make button, its message and the
/// "My boards" list.
class CreateScreenBuilder {
public:
    static UIScreenCreate* Build(Engine::GameObject* canvas, Engine::Transform* templates, WordBoardCreator* creator);

private:
    /// A rounded field with its text clipped to it and a grey hint while it is empty.
    static Engine::InputField* Field(const char* name, Engine::GameObject* screen, const char* hint, float top,
                                     float height, std::size_t limit);
    static void PlaceTurned(Engine::GameObject* screen);
    static void BuildMyBoards(Engine::GameObject* screen, Engine::Transform* templates, UIScreenCreate* create);
};

}  // namespace Tollgrove::WordGame
