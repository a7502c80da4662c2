#pragma once
// How many CPUs this process may run on: the affinity mask (taskset, a container's cpuset),
// never more than the machine has. Worker pools size themselves by it.

namespace eng {

int UsableCpuCount();

}  // namespace eng
