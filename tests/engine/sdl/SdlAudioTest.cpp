#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/AudioSource.h"

namespace Engine {
namespace {

constexpr int kRate = 44100;
constexpr std::int16_t kLevel = 6000;

// What SDL's disk audio driver wrote: the mixed output as signed 16-bit stereo frames.
struct Output {
    std::vector<std::int16_t> left;

    double SecondsAbove(int level) const {
        std::size_t n = 0;
        for (std::int16_t s : left) n += s > level ? 1 : 0;
        return static_cast<double>(n) / kRate;
    }
    int Peak() const {
        int peak = 0;
        for (std::int16_t s : left) peak = std::max(peak, static_cast<int>(s));
        return peak;
    }
};

// Runs `play` against a headless backend whose sound goes to a file, waits for it to be mixed out, then
// reads the file back.
template <class Play>
Output RecordOutput(Play play) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tg-disk-audio-" + std::to_string(::getpid()) + ".raw");
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string previousDriver = previous != nullptr ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        SdlBackendOptions options;
        options.headless = true;
        options.windowWidth = 32;
        options.windowHeight = 32;
        SdlBackend backend(options);
        EXPECT_TRUE(backend.HasAudio());
        Backend::SetCurrent(&backend);
        {
            Scene scene;
            GameObject* object = GameObject::Create("Audio");
            AudioSource* source = object->AddComponent<AudioSource>();
            play(*source);
            // Wait until the mixer has finished every play (however slow the machine), then for a few
            // more device buffers so the last samples reach the file.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        Backend::SetCurrent(nullptr);
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    if (previous != nullptr) {
        ::setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    Output out;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        auto lo = static_cast<unsigned char>(bytes[i]);
        auto hi = static_cast<unsigned char>(bytes[i + 1]);
        out.left.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    std::filesystem::remove(file);
    return out;
}

std::shared_ptr<AudioClip> Block(double seconds) {
    auto count = static_cast<std::size_t>(seconds * kRate);
    return AudioClip::FromSamples(std::vector<std::int16_t>(count, kLevel), kRate, 1, "block");
}

TEST(SdlAudioTest, AOneShotClipReachesTheOutputAtItsVolume) {
    auto clip = Block(0.2);
    Output out = RecordOutput([&](AudioSource& source) { source.PlayOneShot(clip, 0.5f); });
    ASSERT_GT(out.left.size(), static_cast<std::size_t>(kRate / 4));
    EXPECT_NEAR(out.Peak(), kLevel / 2, 60);
    EXPECT_NEAR(out.SecondsAbove(kLevel / 4), 0.2, 0.01);
}

TEST(SdlAudioTest, TwoPlaysOverlapInsteadOfCuttingEachOtherOff) {
    auto clip = Block(0.3);
    Output out = RecordOutput([&](AudioSource& source) {
        source.PlayOneShot(clip);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        source.PlayOneShot(clip);
    });
    // While both sound, the output is their sum; before and after, one level.
    EXPECT_NEAR(out.Peak(), 2 * kLevel, 120);
    // About 0.2 s when the second play starts 0.1 s after the first; a slow machine can move it.
    double both = out.SecondsAbove(kLevel * 3 / 2);
    EXPECT_GT(both, 0.02);
    EXPECT_LE(both, 0.31);
    EXPECT_NEAR(out.SecondsAbove(kLevel / 2), 0.6 - both, 0.01);
}

}  // namespace
}  // namespace Engine
