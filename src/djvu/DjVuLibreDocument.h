#pragma once

#include <libdjvu/ddjvuapi.h>

#include <mutex>
#include <string>

namespace quillory {

// Deleters for DjVuLibre's pages and formats in a std::unique_ptr.
struct PageRelease {
    void operator()(ddjvu_page_t* page) const { ddjvu_page_release(page); }
};
struct FormatRelease {
    void operator()(ddjvu_format_t* format) const { ddjvu_format_release(format); }
};

// A document opened with DjVuLibre's library, its directory decoded; the first error message DjVuLibre gave
// is kept. Released with the object.
class DjVuLibreDocument {
public:
    explicit DjVuLibreDocument(const std::string& path);
    ~DjVuLibreDocument();
    DjVuLibreDocument(const DjVuLibreDocument&) = delete;
    DjVuLibreDocument& operator=(const DjVuLibreDocument&) = delete;

    // Null when the document could not be opened or decoded; then error() says why.
    ddjvu_document_t* get() const { return m_failed ? nullptr : m_document; }
    const std::string& error() const { return m_error; }

    // Waits until the job is done, taking DjVuLibre's messages; true when it ended well. A failure sets
    // error() when DjVuLibre gave no message: `what` + " cannot be decoded".
    bool Wait(ddjvu_job_t* job, const std::string& what);

private:
    void TakeMessages();

    ddjvu_context_t* m_context = nullptr;
    ddjvu_document_t* m_document = nullptr;
    bool m_failed = true;
    std::string m_error;
};

// DjVuLibre keeps state of its own across documents, and its documents are not safe to decode on several
// threads at once: it refuses to open an included file while another thread opens one of the same name
// ("recursive opening of the same file"), creates its global port caster and cache of open files without a
// lock (memory lost under LeakSanitizer), and takes two of its locks in either order (ThreadSanitizer). So the
// decodings of one process hold this lock, taking turns.
std::mutex& DjVuLibreTurn();

}  // namespace quillory
