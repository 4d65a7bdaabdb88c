#pragma once

#include <fstream>
#include <string>

namespace quillory::testing {

// A process that has not ended: one that is gone, or a zombie that nobody has reaped yet, has.
inline bool ProcessRunning(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string field;  // the third: the state
    for (int i = 0; i < 3 && stat >> field; ++i) { }
    return stat && field != "Z" && field != "X";
}

}  // namespace quillory::testing
