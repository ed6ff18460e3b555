#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Floating-point numbers to and from text, independent of the locale. The standard library's
/// floating-point `from_chars` / `to_chars` are used where the library has them; the browser build's
/// library lacks them and gets a fallback that accepts and writes the same forms.
class NumberText {
public:
    /// The whole of `text` as a finite decimal number ("1.5", "-2", "3e2"); false for anything else,
    /// including leading spaces, a leading "+", hexadecimal, "inf" and "nan".
    static bool ParseDouble(std::string_view text, double& value);
    /// Appends the shortest decimal form that reads back as the same float ("null" when not finite).
    static void AppendFloat(std::string& out, float value);
};

}  // namespace Engine
