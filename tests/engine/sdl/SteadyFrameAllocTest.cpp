/*
 * Draws the same small scene over and over on a headless 64 x 64 SDL backend and checks that, once
 * warm, its frames allocate nothing. The check compares two readings of the global counter
 * g_allocations, one before and one after fifty frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "tests/support/AllocationCounter.h"

namespace Engine {
namespace {

TEST(SdlBackendTest, SteadyFramesDoNotAllocate) {
    SdlBackendOptions options;
    options.headless = true;
    options.windowWidth = 64;
    options.windowHeight = 64;
    options.resourcesDir = std::filesystem::path(TG_BINARY_DIR) / "Resources";
    SdlBackend backend(options);
    ASSERT_TRUE(backend.Ok());
    const std::uint8_t white[] = {255, 255, 255, 255};
    TextureId texture = backend.CreateTexture(1, 1, white);
    std::vector<Vertex> quad = {{{0, 0}, {0, 0}, {}}, {{20, 0}, {1, 0}, {}}, {{20, 20}, {1, 1}, {}},
                                {{0, 0}, {0, 0}, {}}, {{20, 20}, {1, 1}, {}}, {{0, 20}, {0, 1}, {}}};
    auto frame = [&] {
        backend.BeginFrame(Color{0, 0, 0, 1});
        backend.DrawTriangles(texture, quad.data(), 6);
        int w = 0;
        int h = 0;
        backend.MeasureText("SCORE 12", 18);
        // The text and size are the same in each frame, so after the warm-up no frame asks for a
        // string not seen before. A changing text here could bring allocations of its own into the
        // measured frames.
        TextureId text = backend.TextTexture("SCORE 12", 18, w, h);
        backend.DrawTriangles(text, quad.data(), 6);
        Rect clip{0, 0, 10, 10};
        backend.SetClip(&clip);
        backend.SetClip(nullptr);
        backend.Present();
    };
    for (int i = 0; i < 5; ++i) frame();  // warm the caches
    long before = g_allocations.load();
    ASSERT_GT(before, 0);  // the counter sees the allocations of the set-up
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace Engine
