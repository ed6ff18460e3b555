/*
 * Checks Result and the TG_TRY macro with two chained functions: Checked calls Doubled, which
 * calls Parsed. A shared counter, reached, goes up after a TG_TRY succeeds, so it shows how far a
 * call got.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace Engine {
namespace {

Result<std::unique_ptr<int>> Parsed(bool ok) {
    if (!ok) return Error(5, "the first step failed");
    return std::make_unique<int>(7);
}

// Move-only values pass through TG_TRY; a failure returns its error, code and all, and nothing after runs.
Result<int> Doubled(bool ok, int& reached) {
    std::unique_ptr<int> value = TG_TRY(Parsed(ok));
    ++reached;
    return *value * 2;
}

Status Checked(bool ok, int& reached) {
    (void)TG_TRY(Doubled(ok, reached));
    ++reached;
    return Done{};
}

// Doubled alone makes reached 1, and Checked adds 2 more, one of them inside Doubled. With ok
// false it stays 0.
TEST(Result, TryReturnsTheFirstErrorAndOtherwiseHandsOnTheValue) {
    int reached = 0;
    Result<int> doubled = Doubled(true, reached);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(*doubled, 14);
    EXPECT_TRUE(Checked(true, reached));
    EXPECT_EQ(reached, 3);

    reached = 0;
    Status failed = Checked(false, reached);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, 5);
    EXPECT_EQ(failed.error().message, "the first step failed");
    EXPECT_EQ(reached, 0);
}

}  // namespace
}  // namespace Engine
