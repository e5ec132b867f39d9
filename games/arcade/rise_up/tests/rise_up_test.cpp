#include <gtest/gtest.h>

#include "games/arcade/rise_up/rules.h"

namespace vexo::games::rise_up {
namespace {
TEST(RiseUpRules, Stages) { EXPECT_EQ(stage_begins(20), 23800); }
}  // namespace
}  // namespace vexo::games::rise_up
