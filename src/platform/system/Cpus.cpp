#include "platform/system/Cpus.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace eng {

int UsableCpuCount() {
    const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // The calling thread's mask: threads it starts inherit it.
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return hardware;
    return std::clamp(CPU_COUNT(&mask), 1, hardware);
}

}  // namespace eng
