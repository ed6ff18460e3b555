/*
 * Asks for the back key on each update and, on its release, writes message_ to the object's Text,
 * if there is one.
 */
#include "engine/samples/SampleBackKeyLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void SampleBackKeyLabel::Update() {
    if (!UiSystem::BackKeyReleased()) return;
    if (Text* text = gameObject()->GetComponent<Text>()) text->SetText(message_);
}

}  // namespace Engine
