#pragma once

#include <string>

#include "engine/core/Component.h"

/// Opens a promotion link that a scene control passes.
class TVPromo : public Engine::Component {
public:
    TG_COMPONENT(TVPromo)

    void OpenLine(const std::string& link);
};
