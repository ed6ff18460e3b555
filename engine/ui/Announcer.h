#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Things a sighted player sees happen, said in words for a screen reader (a found word, a refused
/// trace, a finished level). The browser's page reads them into its live region; elsewhere they are
/// logged.
class Announcer {
public:
    static void Say(std::string text);
    /// What was said since the last call, oldest first.
    static std::vector<std::string> Take();
};

}  // namespace Engine
