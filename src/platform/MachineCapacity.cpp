/*
 * Asks Linux what this process can use: cores from its affinity mask, memory from the text of
 * /proc/meminfo, read whole and then parsed.
 */
#include "platform/MachineCapacity.h"

#include <sched.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace quillory {

unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    // Reached when the affinity call fails; this count may be 0 when unknown, hence the floor of
    // 1.
    const unsigned online = std::thread::hardware_concurrency();
    return online > 0 ? online : 1;
}

std::optional<std::uint64_t> ParseMemAvailable(const std::string& meminfo)
{
    std::istringstream lines(meminfo);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("MemAvailable:"))
            continue;
        std::istringstream fields(line.substr(line.find(':') + 1));
        std::uint64_t kilobytes = 0;
        std::string unit;
        // "MemAvailable: 2048 kB" gives 2097152; a missing number or another unit gives none.
        if (!(fields >> kilobytes >> unit) || unit != "kB")
            return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> AvailableMemoryBytes()
{
    // A file that cannot be opened leaves the text empty, which parses to none.
    std::ifstream file("/proc/meminfo");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseMemAvailable(text.str());
}

}  // namespace quillory
