/*
 * Limits the count by cores alone, passing JobCount no memory figure.
 */
#include "convert/EncoderJobs.h"

#include "platform/MachineCapacity.h"
#include "progress/JobCount.h"

namespace quillory {

std::size_t EncoderJobCount(int requested)
{
    return JobCount(requested, UsableCores(), std::nullopt, 0);
}

}  // namespace quillory
