#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/Scene/SceneSettings.h"
#include "game/UI/UIScreenPrivacyPolicy.h"
#include "game/UI/UIScreenSettings.h"

namespace Tollgrove::WordGame {

/// Builds the settings screen ("settings") and the privacy policy screen ("privacypolicy").
class SettingsScreenBuilder {
public:
    /// The links come from the designer settings.
    static UIScreenSettings* BuildSettings(Engine::GameObject* canvas, const SceneSettings& links);
    static UIScreenPrivacyPolicy* BuildPrivacy(Engine::GameObject* canvas, const std::string& privacyPolicyUrl);

private:
    static void BuildSoundRow(Engine::GameObject* screen, UIScreenSettings* settings);
    static void BuildReducedMotionRow(Engine::GameObject* screen, UIScreenSettings* settings);
    static void PlaceTurned(Engine::GameObject* screen);
};

}  // namespace Tollgrove::WordGame
