/*
 * Creates one named object and runs a single frame over it.
 */
#include <gtest/gtest.h>
#include "platform/core/World.h"
using namespace kh;
TEST(Smoke, Builds) { World w; auto& o = w.CreateObject("a"); EXPECT_EQ(o.Name(), "a"); w.Frame(0.016f); }
