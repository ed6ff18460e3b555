// NumberText in the browser build's own library (which lacks floating-point from_chars/to_chars, so the
// fallback is what runs there): the forms it must take and refuse, and floats that must read back
// exactly. Run with node; prints "N passed, M failed".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/NumberText.h"

namespace {

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

constexpr ParseCase kParseCases[] = {
    {"16.5", true, 16.5},    {"-2", true, -2.0},       {"3e2", true, 300.0},   {"0.001", true, 0.001},
    {"1E-3", true, 0.001},   {"", false, 0.0},         {" 1", false, 0.0},     {"1 ", false, 0.0},
    {"+1", false, 0.0},      {"0x10", false, 0.0},     {"inf", false, 0.0},    {"nan", false, 0.0},
    {"1e999", false, 0.0},   {"1.5ms", false, 0.0},    {"-", false, 0.0},      {"1e", false, 0.0},
};

}  // namespace

int main() {
    int passed = 0;
    int failed = 0;
    for (const ParseCase& c : kParseCases) {
        double value = -12345.0;
        bool ok = Engine::NumberText::ParseDouble(c.text, value);
        bool right = ok == c.ok && (ok ? value == c.value : value == -12345.0);
        if (right) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL parse \"%s\": got %s %g\n", c.text, ok ? "true" : "false", value);
        }
    }
    // Every float written must read back as itself, in a form no longer than needed.
    const float floats[] = {0.0f, 1.0f, -2.5f, 540.0f, 0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f, 16.6667f};
    for (float f : floats) {
        std::string text;
        Engine::NumberText::AppendFloat(text, f);
        float back = std::strtof(text.c_str(), nullptr);
        if (back == f && text.size() <= 15) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL write %.9g: \"%s\"\n", static_cast<double>(f), text.c_str());
        }
    }
    std::string text;
    Engine::NumberText::AppendFloat(text, 0.5f);
    text += ' ';
    Engine::NumberText::AppendFloat(text, NAN);
    if (text == "0.5 null") {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL write 0.5 and NaN: \"%s\"\n", text.c_str());
    }
    std::printf("number text (browser library): %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
