/*
 * Holds the pointer to the backend in use and the answers of a backend that overrides none of the
 * optional calls: requests are declined or ignored, and waiting is a plain sleep.
 */
#include "engine/core/Backend.h"

#include <chrono>
#include <thread>

namespace Engine {

namespace {
Backend* g_backend = nullptr;
}

Backend* Backend::Current() { return g_backend; }
void Backend::SetCurrent(Backend* backend) { g_backend = backend; }

void Backend::WaitForInput(double timeoutMs) {
    if (timeoutMs > 0.0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(timeoutMs));
}

bool Backend::ResizeWindow(int, int) { return false; }

bool Backend::PrefersReducedMotion() const { return false; }

void Backend::BeginTextInput(const Rect&, std::string_view, std::size_t) {}

void Backend::EndTextInput() {}

bool Backend::TextInputShowsText() const { return false; }

bool Backend::ShareText(const std::string&) { return false; }

std::string Backend::PageAddress() const { return {}; }

bool IsTypedLetter(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (c < 0xC0) return false;  // Latin-1's controls and signs
    // The multiplication and division signs sit among Latin-1's letters, and U+FFFD replaces
    // undecodable input; everything else from 0xC0 up passes, so the test is a broad one.
    return c != 0xD7 && c != 0xF7 && c != 0xFFFD;
}

}  // namespace Engine
