// The usable CPU count follows the affinity mask (as under taskset), not the machine's size.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "platform/system/Cpus.h"

TEST(UsableCpuCount, FollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(eng::UsableCpuCount(),
              std::min<int>(CPU_COUNT(&saved), int(std::thread::hardware_concurrency())));

    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(eng::UsableCpuCount(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}
