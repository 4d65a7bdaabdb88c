/*
 * Builds the page manifest of a run, walking the entries in list order and skipping those not
 * encoded. The vectors run parallel to `requests`, so one index picks an entry's data from each.
 */
#include "convert/RunPicPages.h"

#include "filelist/PathHelpers.h"
#include "settings/NumberRule.h"

namespace quillory {

PicPages RunPicPages(const ConversionJob& job, const SettingsStore& settings, const std::vector<EntryRequest>& requests,
    const std::vector<char>& encoded, const std::vector<std::optional<EntryMask>>& remade, const MaskManifest& masked,
    const std::vector<AlignmentReport>& alignments)
{
    PicPages pages;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!encoded[i])
            continue;
        // The mask manifest is looked up by this same file name, so the masked flag belongs to the
        // pic, while the other values come from the entry.
        const std::string pic = FileNameOf(job.picPaths[i]);
        // The request of a pic made again is the one EncodeUnaligned built afresh.
        const bool fitted = remade[i].has_value() ? !EntryEncodeRequest(job, settings, i).request.size.empty()
                                                  : !requests[i].request.size.empty();
        pages[pic] = PicPage {LeadingInteger(job.numberTexts[i]),
            job.maskBook || job.targetPages || (job.alignBook && !remade[i].has_value()), masked.count(pic) != 0,
            !alignments[i].transform.empty(), fitted};
    }
    return pages;
}

}  // namespace quillory
