#pragma once

#include "app/AppPaths.h"
#include "app/MaskManifest.h"
#include "convert/EncodePic.h"
#include "djvu/IffWalker.h"
#include "djvu/PageMasks.h"
#include "i18n/LanguageTable.h"
#include "i18n/TextKeys.h"
#include "images/ImageSize.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillory {

// The book that the pics are made for, with its page sizes in page order.
struct MaskBook {
    std::string path;
    std::vector<PageSize> pages;
};

// The book of a Convert with the masks on: none, and the note that says why the pics are plain, when no book
// is given (`bookPath` empty), its name is not a DjVu name or it cannot be read. With the masks off, neither.
struct MaskBookReading {
    std::optional<MaskBook> book;
    std::string note;
};
MaskBookReading ReadMaskBook(const LanguageTable& language, bool maskWithPages, const std::string& bookPath);

// The notes of a book that cannot serve: none is given (no %), its name is not a DjVu name (%1 the book), it
// cannot be read (%1 the book, %2 why).
struct BookNotes {
    TextKey noBook;
    TextKey notDjVu;
    TextKey unreadable;
};
// The book at `bookPath` with its page sizes, else the note of `notes` that says why there is none.
MaskBookReading ReadBook(const LanguageTable& language, const std::string& bookPath, const BookNotes& notes);

// The size of the pic that the request makes: an aligned scan's page or the source reduced by its BSF (sides
// rounded up), or its fit size;
// nothing when the source cannot be measured.
std::optional<ImageSize> PicSizeOf(const EncodeRequest& request);

// How one entry's pic comes out: with its page's mask, or plain with the warning that says why.
struct EntryMask {
    std::optional<PicMask> mask;
    std::string warning;
};

// The masks of a Convert's entries, rendered while their encoders start. Each request (null: an entry that is not
// encoded) whose page the book can mask has its `mask` set at once to the PBM it is to get, in `maskFolder`;
// the pages' masks are rendered by helper processes of two pages each (an encoder that takes its scan as it is
// awaits its mask at once, so the first masks must come early), up to `jobs` at once and the next started as one
// ends (at one job too: one process of every page kept the first encoder waiting for the last page), from a thread
// of the object's own. An encoder awaits its entry's mask.
// `numberTexts` are the entries' "#" cells.
class PendingMasks {
public:
    PendingMasks(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
        const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts,
        const std::string& maskFolder, std::size_t jobs);
    ~PendingMasks();  // waits for the helpers
    PendingMasks(const PendingMasks&) = delete;
    PendingMasks& operator=(const PendingMasks&) = delete;

    // Once entry `entry`'s mask is rendered or has failed: whether its PBM is there to be used. At once false
    // for an entry without a mask. Callable from any thread.
    bool Await(std::size_t entry);
    // Once entry `entry`'s mask is rendered or has failed: why its pic is plain, empty when it has its mask, as
    // Results will say. Callable from any thread.
    std::string WarningOf(std::size_t entry);
    // How each entry's pic comes out, once every helper has ended; one result per request.
    std::vector<EntryMask> Results();

private:
    static constexpr std::size_t kNoOrder = ~std::size_t(0);
    static constexpr std::size_t kPagesAProcess = 2;
    void Render(const AppPaths& paths, const std::string& bookPath, const std::string& maskFolder, std::size_t jobs);
    // Why the pic of order `k` is plain after its rendering, empty when it has its mask; m_answers[k] is given.
    std::string RenderedWarning(std::size_t k) const;

    const LanguageTable& m_language;
    std::vector<EncodeRequest*> m_requests;
    std::vector<EntryMask> m_results;
    std::vector<std::size_t> m_orderOf;  // each entry's order, or kNoOrder
    std::vector<MaskOrder> m_orders;
    std::vector<std::size_t> m_entries;  // each order's entry
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<MaskAnswer> m_answers;  // under m_mutex until the rendering has ended
    std::vector<char> m_answered;  // under m_mutex
    std::jthread m_rendering;  // last: it ends before the rest goes
};

// Gives each request (null: an entry that is not encoded) whose page of the book has a mask that mask, reduced
// to the pic's grid into `maskFolder`, as its `mask`, as PendingMasks does, once all are rendered.
// `numberTexts` are the entries' "#" cells. One result per request.
std::vector<EntryMask> MaskRequests(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
    const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts,
    const std::string& maskFolder, std::size_t jobs);

}  // namespace quillory
