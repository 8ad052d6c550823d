// Debug builds stop a node or a reference count touched off the frames' thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/node.h"
#include "engine/testing/test_world.h"

#ifndef NDEBUG
// Runs each forbidden touch in a death-test child, where a node made on one thread is used from a
// second, and matches the message the program stops with.
TEST(GameThreadCheckDeathTest, ANodeTouchedOnAnotherThreadStopsTheProgram) {
    // The threadsafe style starts the test program afresh for each child instead of only forking,
    // which suits statements that start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*touch)(eng::Node*);
        const char* says;
    };
    const Case cases[] = {
        {"moved", [](eng::Node* n) { n->setPosition(1, 2); }, "a node changed off the game thread"},
        {"kept", [](eng::Node* n) { eng::Ptr<eng::Node> keep(n); }, "a reference count taken off the game thread"},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                eng::testing::TestWorld w;
                eng::Ptr<eng::Node> node = eng::Node::create();
                node->setPosition(0, 0);  // the frames' thread: fine
                std::thread([&] { c.touch(node.get()); }).join();
            },
            c.says)
            << c.name;
    }
}
#endif
