/*
 * Exercises the cache of rendered text lines with plain ints as textures and a callback that notes
 * what is released. Frames advance only through BeginFrame, which is also where unused entries are
 * let go; Use counts as drawing a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TextTextureCache.h"

namespace Engine {
namespace {

using Cache = TextTextureCache<int>;

TEST(TextTextureCacheTest, KeepsALineWhileItIsUsedAndReleasesItOnceItIsNot) {
    Cache cache;
    std::vector<int> released;
    auto release = [&](int texture) { released.push_back(texture); };
    const TextureId cat = cache.Add("CAT", 40, 7, 90, 48).id;
    const TextureId big = cache.Add("CAT", 80, 8, 180, 96).id;  // another size is another line
    EXPECT_NE(cat & kTextTextureIdBit, 0u);
    EXPECT_NE(cat, big);
    ASSERT_NE(cache.Find(cat), nullptr);
    EXPECT_EQ(cache.Find(cat)->first.text, "CAT");
    EXPECT_EQ(cache.Find(cat)->second.texture, 7);
    EXPECT_EQ(cache.Use("DOG", 40), nullptr);

    // CAT at 40 is drawn every frame; CAT at 80 only once.
    for (int frame = 1; frame <= Cache::kKeepFrames; ++frame) {
        cache.BeginFrame(release);
        ASSERT_NE(cache.Use("CAT", 40), nullptr);
    }
    EXPECT_TRUE(released.empty());
    cache.BeginFrame(release);
    EXPECT_EQ(released, std::vector<int>{8});
    EXPECT_EQ(cache.Find(big), nullptr);
    EXPECT_EQ(cache.Use("CAT", 80), nullptr);
    EXPECT_EQ(cache.Use("CAT", 40)->id, cat);

    cache.Clear(release);
    EXPECT_EQ(released, (std::vector<int>{8, 7}));
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(TextTextureCacheTest, OverItsSizeItDropsEveryLineTheLastFrameDidNotDraw) {
    Cache cache;
    int released = 0;
    auto release = [&](int) { ++released; };
    // The <= makes kMaxEntries + 1 lines, one over the limit.
    for (std::size_t i = 0; i <= Cache::kMaxEntries; ++i) cache.Add("line " + std::to_string(i), 20, 0, 1, 1);
    cache.BeginFrame(release);
    EXPECT_EQ(released, 0) << "lines made in the last frame are kept";
    ASSERT_NE(cache.Use("line 0", 20), nullptr);
    cache.BeginFrame(release);
    EXPECT_EQ(released, static_cast<int>(Cache::kMaxEntries));
    EXPECT_NE(cache.Use("line 0", 20), nullptr);
}

}  // namespace
}  // namespace Engine
