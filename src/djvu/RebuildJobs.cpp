/*
 * Sets how many page rebuilds run at once, from the request, cores and memory.
 */
#include "djvu/RebuildJobs.h"

#include "platform/MachineCapacity.h"
#include "progress/JobCount.h"

namespace quillory {

std::size_t RebuildJobCount(int requested)
{
    return JobCount(requested, UsableCores(), AvailableMemoryBytes(), kRebuildPeakBytes);
}

}  // namespace quillory
