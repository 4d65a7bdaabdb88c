#include "tools/ToolParts.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace quillory {

namespace {

// The number of parts: from 1 to count (1 for none).
std::size_t PartCount(std::size_t count, std::size_t jobs)
{
    return std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(count, 1));
}

}  // namespace

void RunInParts(std::size_t count, std::size_t jobs,
    const std::function<void(std::size_t index, std::size_t begin, std::size_t end)>& part)
{
    const std::size_t parts = PartCount(count, jobs);
    std::vector<std::jthread> threads;
    for (std::size_t index = 0; index < parts; ++index) {
        const std::size_t begin = count * index / parts;
        const std::size_t end = count * (index + 1) / parts;
        if (begin < end)
            threads.emplace_back([&part, index, begin, end] { part(index, begin, end); });
    }
}

}  // namespace quillory
