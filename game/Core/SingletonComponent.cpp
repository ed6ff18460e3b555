/*
 * Extracts a readable type name from a compiler's function signature and logs the warnings of the
 * singleton template, which keeps this non-template work out of the header.
 */
#include "game/Core/SingletonComponent.h"

#include <string>

#include "engine/core/Log.h"

namespace Tollgrove::WordGame::detail {

// The result is a view into the argument, so the signature's text must outlive it.
std::string_view TypeNameFromSignature(std::string_view signature) {
    // GCC and Clang: "... [with T = Name; ...]" / "... [T = Name]".
    constexpr std::string_view kMarker = "T = ";
    if (std::size_t at = signature.find(kMarker); at != std::string_view::npos) {
        std::string_view rest = signature.substr(at + kMarker.size());
        std::size_t end = rest.find_first_of(";]");
        return rest.substr(0, end);
    }
    // MSVC: "... FullTypeName<class Name>(void)".
    constexpr std::string_view kOpen = "FullTypeName<";
    if (std::size_t at = signature.find(kOpen); at != std::string_view::npos) {
        std::string_view rest = signature.substr(at + kOpen.size());
        for (std::string_view prefix : {"class ", "struct "}) {
            if (rest.starts_with(prefix)) rest.remove_prefix(prefix.size());
        }
        // Searching from the end keeps nested template brackets: "Box<int>>(void)" is cut at the
        // last ">(" and yields "Box<int>".
        std::size_t end = rest.rfind(">(");
        return rest.substr(0, end);
    }
    return signature;
}

void WarnNullInstance(std::string_view typeName) {
    Engine::Log::Warning(
        Engine::Concat("[SingletonComponent] Returning null instance for component of type ", typeName, "."));
}

void WarnInstanceAlreadySet(std::string_view typeName) {
    Engine::Log::Warning(Engine::Concat("[SingletonComponent] Instance already set for type ", typeName));
}

}  // namespace Tollgrove::WordGame::detail
