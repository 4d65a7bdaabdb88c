/*
 * Plans, renders and reports the page masks that a run's pics are encoded with. The constructor
 * turns each request into a mask order or a warning, then starts one thread that renders the
 * orders. Answers come back in batches under a mutex, and Await and WarningOf sleep on a condition
 * variable until the answer for their entry is in. Results joins the thread and only then merges
 * the answers into the per-entry results. Entries and orders are numbered separately, with
 * m_orderOf and m_entries mapping between them.
 */
#include "convert/PicMasks.h"

#include "djvu/PageAssembly.h"
#include "djvu/PageMasks.h"
#include "djvu/TargetPageSizes.h"
#include "filelist/NamingRules.h"
#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"
#include "images/ImageSize.h"
#include "settings/NumberRule.h"

#include <algorithm>

namespace quillory {

namespace {

std::string SizeText(int width, int height)
{
    return IntToText(width) + " x " + IntToText(height);
}

// Splits at the first 'x', so "850x1100" gives 850 by 1100; a text without one gives nothing.
std::optional<ImageSize> ParsedSize(const std::string& text)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    return ImageSize {LeadingInteger(text.substr(0, x)), LeadingInteger(text.substr(x + 1))};
}

// The warning for an entry's page, or the order of its mask (factor 0 when there is a warning).
struct Planned {
    MaskOrder order;
    std::string warning;
};

// Finds the factor between the entry's page and its pic. An order comes back only when the page
// exists, the pic can be measured and a factor fits both sizes.
Planned PlanEntry(const MaskBook& book, const LanguageTable& language, const EncodeRequest& request,
    const std::string& numberText, const std::string& pbmPath)
{
    const int pageNumber = LeadingInteger(numberText);
    const std::string name = FileNameOf(request.sourcePath);
    // Pages count from 1, so page 3 is pages[2]. Testing for less than 1 first keeps zero and
    // negative numbers away from the unsigned comparison and the index below.
    if (pageNumber < 1 || std::size_t(pageNumber) > book.pages.size())
        return {{},
            FilledText(language.AddedText(texts::STRING_MASK_PAGE_OUTSIDE),
                {name, IntToText(pageNumber), IntToText(int(book.pages.size()))})};
    const PageSize page = book.pages[std::size_t(pageNumber - 1)];
    const std::optional<ImageSize> pic = PicSizeOf(request);
    if (!pic)
        return {};  // the encoder tells what is wrong with the file
    const int factor = CorrelatingFactor(page.width, page.height, pic->width, pic->height);
    if (factor == 0)
        return {{},
            FilledText(language.AddedText(texts::STRING_MASK_SIZE),
                {name, SizeText(pic->width, pic->height), IntToText(pageNumber), SizeText(page.width, page.height)})};
    return {{pageNumber, factor, pbmPath}, {}};
}

}  // namespace

// Tries the cheap tests first and opens the book only once its name has passed. The result holds
// either the book or a note, not both.
MaskBookReading ReadBook(const LanguageTable& language, const std::string& bookPath, const BookNotes& notes)
{
    if (bookPath.empty())
        return {std::nullopt, language.AddedText(notes.noBook)};
    if (!IsDjVuFileName(bookPath))
        return {std::nullopt, FilledText(language.AddedText(notes.notDjVu), {bookPath})};
    WalkResult<std::vector<PageSize>> pages = ReadTargetPageSizes(bookPath, language);
    if (!pages.ok())
        return {std::nullopt, FilledText(language.AddedText(notes.unreadable), {bookPath, pages.error})};
    return {MaskBook {bookPath, std::move(pages.value)}, {}};
}

MaskBookReading ReadMaskBook(const LanguageTable& language, bool maskWithPages, const std::string& bookPath)
{
    if (!maskWithPages)
        return {};
    return ReadBook(
        language, bookPath, {texts::STRING_MASK_NO_BOOK, texts::STRING_MASK_NOT_DJVU, texts::STRING_MASK_BAD_BOOK});
}

// The order of the cases matters: an aligned scan takes its size from the page, a fitted one from
// its stated size, and only the rest have their source file measured. A page of 2550 by 3300 at
// BSF 4 gives 638 by 825.
std::optional<ImageSize> PicSizeOf(const EncodeRequest& request)
{
    // The lower limit of 1 keeps an empty or zero BSF from becoming the divisor; the page then
    // keeps its full size.
    if (!request.alignMask.empty())
        return ImageSize {ReducedSide(request.pageWidth, std::max(1, LeadingInteger(request.bsf))),
            ReducedSide(request.pageHeight, std::max(1, LeadingInteger(request.bsf)))};
    if (!request.size.empty())
        return ParsedSize(request.size);
    const std::optional<ImageSize> source = ReadImageSize(request.sourcePath);
    const int bsf = LeadingInteger(request.bsf);
    // A BSF of 1 or less means no reduction, so the source size is returned as measured, or
    // nothing if measuring failed.
    if (!source || bsf <= 1)
        return source;
    return ImageSize {ReducedSide(source->width, bsf), ReducedSide(source->height, bsf)};
}

// `language` and the requests are kept by reference and pointer, so they must outlive this object.
// `numberTexts` needs an element for every request.
PendingMasks::PendingMasks(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
    const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts,
    const std::string& maskFolder, std::size_t jobs)
    : m_language(language)
    , m_requests(requests)
    , m_results(requests.size())
    , m_orderOf(requests.size(), kNoOrder)
{
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (!requests[i])
            continue;
        // The file is named after the entry's place in the list, counted from 1, so two entries of
        // the same page get separate PBMs. The folder is joined as it stands and must end in a
        // separator.
        Planned planned
            = PlanEntry(book, language, *requests[i], numberTexts[i], maskFolder + IntToText(int(i) + 1) + ".pbm");
        m_results[i].warning = std::move(planned.warning);
        if (planned.order.factor > 0) {
            // The path is copied here because the order is moved away below.
            requests[i]->mask = planned.order.pbmPath;
            // With entry 0 null and entries 1 and 2 planned, m_orderOf becomes {kNoOrder, 0, 1}
            // and m_entries {1, 2}.
            m_orderOf[i] = m_orders.size();
            m_orders.push_back(std::move(planned.order));
            m_entries.push_back(i);
        }
    }
    // Both get their full size before the thread starts, since answers are stored by index and
    // waiters may look at any slot.
    m_answers.resize(m_orders.size());
    m_answered.resize(m_orders.size(), false);
    // Started last, because the thread reads m_orders without the lock; the orders must not change
    // from here on. The paths are captured by copy, so the caller's need not outlive the
    // constructor.
    m_rendering
        = std::jthread([this, paths, path = book.path, maskFolder, jobs] { Render(paths, path, maskFolder, jobs); });
}

PendingMasks::~PendingMasks() = default;

void PendingMasks::Render(
    const AppPaths& paths, const std::string& bookPath, const std::string& maskFolder, std::size_t jobs)
{
    // `begin` is the place in m_orders of the batch's first answer: a batch of two at 4 fills 4
    // and 5. All waiters are woken because each waits for a different order on the same condition.
    const auto take = [this](std::size_t begin, const std::vector<MaskAnswer>& answers) {
        const std::lock_guard lock(m_mutex);
        for (std::size_t k = 0; k < answers.size(); ++k) {
            m_answers[begin + k] = answers[k];
            m_answered[begin + k] = true;
        }
        m_changed.notify_all();
    };
    try {
        RenderPageMasks(paths, m_language, bookPath, m_orders, maskFolder, jobs, kPagesAProcess, take);
    } catch (const std::exception& error) {  // no thread for a part: the orders left cannot be rendered
        const std::lock_guard lock(m_mutex);
        // Orders already answered keep their answers. The others must be flagged too, or an
        // encoder waiting for one of them would never wake.
        for (std::size_t k = 0; k < m_orders.size(); ++k) {
            if (!m_answered[k])
                m_answers[k] = {MaskAnswer::Kind::Failed, {}, error.what()};
            m_answered[k] = true;
        }
        m_changed.notify_all();
    }
}

bool PendingMasks::Await(std::size_t entry)
{
    // Needs no lock, as m_orderOf is not changed after the constructor.
    const std::size_t k = m_orderOf[entry];
    if (k == kNoOrder)
        return false;
    std::unique_lock lock(m_mutex);
    // The flag is tested before sleeping, so an answer that arrived earlier lets the call through
    // at once.
    m_changed.wait(lock, [&] { return bool(m_answered[k]); });
    return m_answers[k].kind == MaskAnswer::Kind::Mask;
}

// Takes no lock itself: the caller must hold m_mutex or have joined the rendering thread.
std::string PendingMasks::RenderedWarning(std::size_t k) const
{
    const std::string name = FileNameOf(m_requests[m_entries[k]]->sourcePath);
    const std::string page = IntToText(m_orders[k].pageNumber);
    switch (m_answers[k].kind) {
    case MaskAnswer::Kind::Mask:
        break;
    case MaskAnswer::Kind::NoMask:
        return FilledText(m_language.AddedText(texts::STRING_MASK_NO_PAGE_MASK), {name, page});
    case MaskAnswer::Kind::Failed:
        return FilledText(m_language.AddedText(texts::STRING_MASK_UNREADABLE), {name, page, m_answers[k].reason});
    }
    return {};
}

std::string PendingMasks::WarningOf(std::size_t entry)
{
    const std::size_t k = m_orderOf[entry];
    if (k == kNoOrder)
        return m_results[entry].warning;  // planned, not changed until Results
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return bool(m_answered[k]); });
    return RenderedWarning(k);
}

std::vector<EntryMask> PendingMasks::Results()
{
    // After the join nothing writes the answers any more, so the loop reads them unlocked. The
    // joinable test allows a second call.
    if (m_rendering.joinable())
        m_rendering.join();
    // Entries without an order are not visited and keep the warning from planning, if they had
    // one.
    for (std::size_t k = 0; k < m_orders.size(); ++k) {
        const std::size_t i = m_entries[k];
        if (m_answers[k].kind == MaskAnswer::Kind::Mask)
            m_results[i].mask = PicMask {m_orders[k].pageNumber, m_orders[k].factor, m_answers[k].hash};
        else
            m_results[i].warning = RenderedWarning(k);
    }
    return m_results;
}

std::vector<EntryMask> MaskRequests(const AppPaths& paths, const MaskBook& book, const LanguageTable& language,
    const std::vector<EncodeRequest*>& requests, const std::vector<std::string>& numberTexts,
    const std::string& maskFolder, std::size_t jobs)
{
    PendingMasks pending(paths, book, language, requests, numberTexts, maskFolder, jobs);
    std::vector<EntryMask> results = pending.Results();
    // The constructor set `mask` before the rendering was known to succeed, so it is taken back
    // wherever no mask came out.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i] && !results[i].mask)
            requests[i]->mask.clear();
    }
    return results;
}

}  // namespace quillory
