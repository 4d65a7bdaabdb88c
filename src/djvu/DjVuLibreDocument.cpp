/*
 * Opens a document through DjVuLibre's message-driven interface and keeps the first error text it
 * reports. The constructor creates the context, then the document, then waits for its decoding
 * job; m_failed stays true unless that job ends well, which is what makes get() return null after
 * a failure at any stage.
 */
#include "djvu/DjVuLibreDocument.h"

#include <chrono>
#include <thread>

namespace quillory {

DjVuLibreDocument::DjVuLibreDocument(const std::string& path)
    : m_context(ddjvu_context_create("quillory"))
{
    if (!m_context) {
        m_error = "DjVuLibre cannot be started";
        return;
    }
    m_document = ddjvu_document_create_by_filename_utf8(m_context, path.c_str(), 0);
    if (!m_document) {
        TakeMessages();
        if (m_error.empty())
            m_error = "it cannot be opened";
        return;
    }
    m_failed = !Wait(ddjvu_document_job(m_document), "it");
}

DjVuLibreDocument::~DjVuLibreDocument()
{
    // The document goes before the context it was created in.
    if (m_document)
        ddjvu_document_release(m_document);
    if (m_context)
        ddjvu_context_release(m_context);
}

bool DjVuLibreDocument::Wait(ddjvu_job_t* job, const std::string& what)
{
    // States below DDJVU_JOB_OK are unfinished ones. The wait blocks until a message is queued,
    // and emptying the queue lets the next wait block again instead of spinning.
    while (ddjvu_job_status(job) < DDJVU_JOB_OK) {
        ddjvu_message_wait(m_context);
        TakeMessages();
    }
    TakeMessages();
    if (ddjvu_job_status(job) == DDJVU_JOB_OK)
        return true;
    // A decoding thread marks its job failed a moment before it posts the error's message (seen under load
    // and under ThreadSanitizer): that moment is waited for, up to a second.
    for (int wait = 0; wait < 100 && m_error.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TakeMessages();
    }
    if (m_error.empty())
        m_error = what + " cannot be decoded";
    return false;
}

std::mutex& DjVuLibreTurn()
{
    static std::mutex turn;
    return turn;
}

void DjVuLibreDocument::TakeMessages()
{
    while (const ddjvu_message_t* message = ddjvu_message_peek(m_context)) {
        // The text is copied before the pop, which ends the message's life.
        if (message->m_any.tag == DDJVU_ERROR && m_error.empty() && message->m_error.message)
            m_error = message->m_error.message;
        ddjvu_message_pop(m_context);
    }
}

}  // namespace quillory
