#include "djvu/DocumentDirectory.h"

#include "djvu/DjVuLibreDocument.h"

namespace quillory {

namespace {

std::string TextOf(const char* text)
{
    return text ? text : std::string();
}

// The files of a document whose decoding has ended well.
DirectoryReading FilesOf(ddjvu_document_t* document)
{
    DirectoryReading reading;
    reading.directory.singlePage = ddjvu_document_get_type(document) == DDJVU_DOCTYPE_SINGLEPAGE;
    reading.directory.indirect = ddjvu_document_get_type(document) == DDJVU_DOCTYPE_INDIRECT;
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
    DjVuLibreDocument document(path);
    if (!document.get())
        return {{}, document.error()};
    return FilesOf(document.get());
}

}  // namespace quillory
