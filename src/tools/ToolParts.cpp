/*
 * Spreads the parts over threads that each take the next index from one shared counter until none
 * is left; the call returns once the threads have joined.
 */
#include "tools/ToolParts.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace quillory {

void RunInPartsOf(std::size_t count, std::size_t size, std::size_t jobs,
    const std::function<void(std::size_t index, std::size_t begin, std::size_t end)>& part)
{
    size = std::max<std::size_t>(size, 1);
    // Rounded up: 10 items by 4 give 3 parts, the last from 8 to 10; 0 items give no part and no
    // thread.
    const std::size_t parts = (count + size - 1) / size;
    std::atomic<std::size_t> next = 0;
    // Declared after `next`, so the threads are joined before the counter they use goes away.
    std::vector<std::jthread> threads;
    for (std::size_t thread = 0; thread < std::min(std::max<std::size_t>(jobs, 1), parts); ++thread) {
        threads.emplace_back([&] {
            for (std::size_t index = next++; index < parts; index = next++)
                part(index, index * size, std::min(count, (index + 1) * size));
        });
    }
}

}  // namespace quillory
