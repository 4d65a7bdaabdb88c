#pragma once

#include <cstddef>

namespace quillory {

// The encoders a Convert run has at most at once: `requested` (0 or less: one per usable core). Memory holds
// them back further by each image's budget (EncoderBudget.h).
std::size_t EncoderJobCount(int requested);

}  // namespace quillory
