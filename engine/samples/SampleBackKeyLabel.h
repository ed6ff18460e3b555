#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {

/// Shows a message in the `Text` on its object in the frame the back key is released.
class SampleBackKeyLabel : public Component {
public:
    TG_COMPONENT(SampleBackKeyLabel)

    void SetMessage(std::string message) { message_ = std::move(message); }

protected:
    void Update() override;

private:
    std::string message_ = "BACK KEY";
};

}  // namespace Engine
