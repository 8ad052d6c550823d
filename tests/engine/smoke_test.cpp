/*
 * Checks that a test world can be built and torn down on its own.
 */
#include <gtest/gtest.h>
#include "engine/testing/test_world.h"
TEST(Smoke, Builds) { eng::testing::TestWorld w; SUCCEED(); }
