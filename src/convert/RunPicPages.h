#pragma once

#include "app/MaskManifest.h"
#include "app/PicPages.h"
#include "convert/ConversionJob.h"

#include <optional>
#include <vector>

namespace quillory {

// The pages of a Convert's pics, for the manifest: each encoded entry's pic for its row's page (the later entry
// of a shared pic wins, as its pic does); made with the book in view when the run had a book for the masks, the
// fit or the alignment (a pic made again unaligned after Continue is made as without the alignment); masked as
// `masked` (the run's mask manifest) says, aligned when its encoder found a transform, fitted when its request was
// resampled to its page's size. `remade` holds the masks of the entries made again unaligned.
PicPages RunPicPages(const ConversionJob& job, const SettingsStore& settings, const std::vector<EntryRequest>& requests,
    const std::vector<char>& encoded, const std::vector<std::optional<EntryMask>>& remade, const MaskManifest& masked,
    const std::vector<AlignmentReport>& alignments);

}  // namespace quillory
