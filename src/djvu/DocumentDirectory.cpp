#include "djvu/DocumentDirectory.h"

#include <libdjvu/ddjvuapi.h>

namespace quillory {

namespace {

// Takes every pending message; keeps the text of the first error.
void TakeMessages(ddjvu_context_t* context, std::string& error)
{
    while (const ddjvu_message_t* message = ddjvu_message_peek(context)) {
        if (message->m_any.tag == DDJVU_ERROR && error.empty() && message->m_error.message)
            error = message->m_error.message;
        ddjvu_message_pop(context);
    }
}

std::string TextOf(const char* text)
{
    return text ? text : std::string();
}

// The files of a document whose decoding has ended well.
DirectoryReading FilesOf(ddjvu_document_t* document)
{
    DirectoryReading reading;
    reading.directory.singlePage = ddjvu_document_get_type(document) == DDJVU_DOCTYPE_SINGLEPAGE;
    int count = ddjvu_document_get_filenum(document);
    for (int i = 0; i < count; ++i) {
        ddjvu_fileinfo_t info {};
        if (ddjvu_document_get_fileinfo(document, i, &info) != DDJVU_JOB_OK) {
            reading.error = "its directory does not describe file " + std::to_string(i + 1);
            return reading;
        }
        reading.directory.files.push_back({info.type, TextOf(info.id), TextOf(info.name)});
    }
    return reading;
}

}  // namespace

std::vector<std::string> DocumentDirectory::PageIds() const
{
    std::vector<std::string> ids;
    for (const ComponentFile& file : files) {
        if (file.type == 'P')
            ids.push_back(file.id);
    }
    return ids;
}

DirectoryReading ReadDocumentDirectory(const std::string& path)
{
    DirectoryReading reading;
    ddjvu_context_t* context = ddjvu_context_create("quillory");
    if (!context) {
        reading.error = "DjVuLibre cannot be started";
        return reading;
    }
    std::string error;
    if (ddjvu_document_t* document = ddjvu_document_create_by_filename_utf8(context, path.c_str(), 0)) {
        while (!ddjvu_document_decoding_done(document)) {
            ddjvu_message_wait(context);
            TakeMessages(context, error);
        }
        TakeMessages(context, error);
        if (ddjvu_document_decoding_error(document))
            reading.error = error.empty() ? "it cannot be decoded" : error;
        else
            reading = FilesOf(document);
        ddjvu_document_release(document);
    } else {
        TakeMessages(context, error);
        reading.error = error.empty() ? "it cannot be opened" : error;
    }
    ddjvu_context_release(context);
    return reading;
}

}  // namespace quillory
