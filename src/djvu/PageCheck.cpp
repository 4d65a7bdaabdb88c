#include "djvu/PageCheck.h"

#include "djvu/DjVuLibreDocument.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace quillory {

namespace {

// The width of the check's rendering; the height follows the page.
constexpr int kCheckWidth = 32;

struct PageRelease {
    void operator()(ddjvu_page_t* page) const { ddjvu_page_release(page); }
};
struct FormatRelease {
    void operator()(ddjvu_format_t* format) const { ddjvu_format_release(format); }
};

// Renders the whole page into a small colour image; false when DjVuLibre draws nothing.
bool RendersSmall(ddjvu_page_t* page)
{
    int width = std::max(ddjvu_page_get_width(page), 1);
    int height = std::max(ddjvu_page_get_height(page), 1);
    ddjvu_rect_t whole {0, 0, unsigned(kCheckWidth), unsigned(std::max(1, kCheckWidth * height / width))};
    std::unique_ptr<ddjvu_format_t, FormatRelease> format(ddjvu_format_create(DDJVU_FORMAT_RGB24, 0, nullptr));
    if (!format)
        return false;
    ddjvu_format_set_row_order(format.get(), 1);
    std::vector<char> pixels(std::size_t(whole.w) * 3 * whole.h);
    return ddjvu_page_render(page, DDJVU_RENDER_COLOR, &whole, &whole, format.get(), whole.w * 3, pixels.data()) != 0;
}

std::optional<std::string> DecodeError(const std::string& pagePath)
{
    DjVuLibreDocument document(pagePath);
    if (!document.get())
        return document.error();
    std::unique_ptr<ddjvu_page_t, PageRelease> page(ddjvu_page_create_by_pageno(document.get(), 0));
    if (!page)
        return "its page cannot be opened";
    if (!document.Wait(ddjvu_page_job(page.get()), "its page"))
        return document.error();
    if (!RendersSmall(page.get()))
        return "its page cannot be rendered";
    return std::nullopt;
}

// Checks run together, but one that must run alone waits until the others have ended, and no check starts
// while it waits or runs. A turn is held by a TogetherTurn or an AloneTurn for its lifetime.
class CheckTurns {
public:
    void EnterTogether()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_alone == 0; });
        ++m_together;
    }
    void EnterAlone()
    {
        std::unique_lock lock(m_mutex);
        ++m_alone;  // no check starts from now on
        m_changed.wait(lock, [this] { return m_together == 0 && !m_aloneRunning; });
        m_aloneRunning = true;
    }
    void Leave(bool alone)
    {
        std::lock_guard lock(m_mutex);
        if (alone) {
            m_aloneRunning = false;
            --m_alone;
        } else {
            --m_together;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_together = 0;  // checks running together
    int m_alone = 0;  // checks that wait to run alone or run so
    bool m_aloneRunning = false;
};

CheckTurns g_checkTurns;

class Turn {
public:
    explicit Turn(bool alone)
        : m_alone(alone)
    {
        if (alone)
            g_checkTurns.EnterAlone();
        else
            g_checkTurns.EnterTogether();
    }
    ~Turn() { g_checkTurns.Leave(m_alone); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    bool m_alone;
};

}  // namespace

// For builds with LeakSanitizer: libdjvulibre's process-wide cache of open files (DataPool::OpenFiles) now and
// then loses an entry of a few hundred bytes when several threads open files at once. That memory is the
// library's own; no other leak is hidden.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:DJVU::DataPool::OpenFiles::request_stream\n";
}

// DjVuLibre keeps state of its own across documents: it refuses to open an included file while another thread
// opens one of the same name ("recursive opening of the same file"). So a check that fails while others run
// is done again alone, and its verdict is the one of a check made one at a time.
std::optional<std::string> PageDecodeError(const std::string& pagePath)
{
    {
        Turn together(false);
        if (!DecodeError(pagePath))
            return std::nullopt;
    }
    Turn alone(true);
    return DecodeError(pagePath);
}

}  // namespace quillory
