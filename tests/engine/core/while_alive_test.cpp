/*
 * Checks that a callback bound to an owner runs while the owner exists and does nothing once it is
 * destroyed.
 */
#include "engine/core/while_alive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

TEST(WhileAlive, AnswersReachTheOwnerOnlyWhileItLives) {
    auto owner = std::make_unique<Tracked>();
    std::vector<int> heard;
    const auto answer = WhileAlive(owner.get(), [&heard](int value) { heard.push_back(value); });

    answer(1);
    owner.reset();
    answer(2);

    EXPECT_EQ(heard, std::vector<int>{1});
}

} // namespace
} // namespace Engine
