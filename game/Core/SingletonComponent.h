#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tollgrove::WordGame {

namespace detail {
/// Cuts the type argument out of a compiler's pretty function signature, e.g. the text after "T = " in
/// "... [with T = Tollgrove::WordGame::GameManager; ...]". Returns the whole text when no argument is found.
std::string_view TypeNameFromSignature(std::string_view signature);

template <class T>
std::string_view FullTypeName() {
#if defined(_MSC_VER) && !defined(__clang__)
    return TypeNameFromSignature(__FUNCSIG__);
#else
    return TypeNameFromSignature(__PRETTY_FUNCTION__);
#endif
}

void WarnNullInstance(std::string_view typeName);
void WarnInstanceAlreadySet(std::string_view typeName);
}  // namespace detail

/// Base of the single-instance services (`GameManager : SingletonComponent<GameManager>`). The instance
/// registers itself in `Awake`, the engine's creation call; a subclass that overrides `Awake` calls
/// this version first. The registration is weak: once the registered component is deleted, `Instance`
/// reads none until another component of type `T` registers.
template <class T>
class SingletonComponent : public Engine::Component {
public:
    /// The registered instance, or nullptr with a warning naming `T`.
    static T* Instance() {
        T* found = instance.Get();
        if (found == nullptr) detail::WarnNullInstance(detail::FullTypeName<T>());
        return found;
    }
    /// True when an instance of `T` is registered and alive; silent.
    static bool Exists() { return instance.Get() != nullptr; }

    /// Registers the first `T` on this object unless another live one is registered already.
    void SetInstance() {
        T* own = gameObject() != nullptr ? gameObject()->template GetComponent<T>() : nullptr;
        T* current = instance.Get();
        if (current != nullptr && current != own) {
            detail::WarnInstanceAlreadySet(detail::FullTypeName<T>());
            return;
        }
        instance = own;
    }

protected:
    void Awake() override { SetInstance(); }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Tollgrove::WordGame
