#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "components/router.h"

namespace {

TEST(Router, TriggersOnlyTheOutputOfAnIndexInRange)
{
    struct Case
    {
        int index;
        int fired; // -1: none
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}, {INT_MAX, -1}, {INT_MIN, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<int> fired;
        const components::Router router({[&] { fired.push_back(0); }, [&] { fired.push_back(1); },
            [&] { fired.push_back(2); }});
        router.route(c.index);
        EXPECT_EQ(fired, c.fired < 0 ? std::vector<int> {} : std::vector<int> {c.fired});
    }
}

TEST(Router, AnOutputWithoutTargetDoesNothing)
{
    int fired = 0;
    const components::Router router({nullptr, [&] { ++fired; }});
    EXPECT_EQ(router.outputCount(), 2);
    router.route(0);
    router.route(1);
    EXPECT_EQ(fired, 1);
}

} // namespace
