#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"

namespace Engine {

/// What a screen reader is told about an object beyond its visible text: a name where the text says
/// too little or nothing (the back arrow's "Back", a locked level's "Level 7, locked"), a role for
/// objects that are read but not pressed (a list and its items, a text such as the progress ring's), and whether it is selected (a letter
/// in the chain). The reader's view (`ReaderView`) reads these.
class AccessibleLabel : public Component {
public:
    TG_COMPONENT(AccessibleLabel)

    enum class Role { Default, Text, List, ListItem };

    /// The object's label, added when it has none.
    static AccessibleLabel& On(GameObject& object);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    Role GetRole() const { return role_; }
    void SetRole(Role role);
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);

    /// Counts every change of any label, so a reader's view is made again only after one.
    static std::uint64_t Changes() { return EngineContext::Get().labelChanges; }

private:
    std::string name_;
    Role role_ = Role::Default;
    bool selected_ = false;
};

}  // namespace Engine
