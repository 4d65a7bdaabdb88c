#include "convert/EntryEncoding.h"

#include "app/MaskManifest.h"
#include "convert/RunPicPages.h"
#include "convert/ScanAlignment.h"
#include "filelist/PathHelpers.h"
#include "settings/NumberRule.h"

namespace quillory {

namespace {

// The manifest of the aligned pics: each encoded entry's transform, or none when it was made without.
AlignmentManifest TakeAlignments(
    const ConversionJob& job, const std::vector<AlignmentReport>& reports, const std::vector<char>& encoded)
{
    AlignmentManifest manifest;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!encoded[i])
            continue;
        const std::string pic = FileNameOf(job.picPaths[i]);
        if (!reports[i].transform.empty())
            manifest[pic] = {LeadingInteger(job.numberTexts[i]), reports[i].transform};
        else
            manifest.erase(pic);  // a later entry of the same pic made it unaligned
    }
    return manifest;
}

// The manifest of the masked pics: each encoded entry's mask, unless it was made plain.
MaskManifest TakeMaskManifest(const ConversionJob& job, const std::vector<EntryMask>& masks,
    const std::vector<EncoderResult>& results, const std::vector<char>& encoded)
{
    MaskManifest manifest;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (!encoded[i])
            continue;
        const std::string pic = FileNameOf(job.picPaths[i]);
        if (masks[i].mask && results[i].maskWarnings.empty())
            manifest[pic] = *masks[i].mask;
        else
            manifest.erase(pic);  // a later entry of the same pic made it plain
    }
    return manifest;
}

}  // namespace

void EntryEncoding::WriteManifests()
{
    std::vector<EntryMask> masks = pendingMasks ? pendingMasks->Results() : std::vector<EntryMask>(requests.size());
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (remadeMasks[i])
            masks[i] = std::move(*remadeMasks[i]);
    }
    const MaskManifest maskManifest = TakeMaskManifest(job, masks, results, encoded);
    WriteMaskManifest(job.paths.picsFolder, maskManifest);
    WriteAlignmentManifest(job.paths.picsFolder, TakeAlignments(job, alignments, encoded));
    WritePicPages(
        job.paths.picsFolder, RunPicPages(job, settings, requests, encoded, remadeMasks, maskManifest, alignments));
}

}  // namespace quillory
