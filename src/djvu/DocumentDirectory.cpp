/*
 * Copies a document's directory out of DjVuLibre into plain structs that outlive the library's
 * document. Both readings end in the same path: open, stop with the library's error if that
 * failed, else gather the files one by one. The fresh reading merely puts a temporary, unused name
 * in front of it.
 */
#include "djvu/DocumentDirectory.h"

#include "djvu/DjVuLibreDocument.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>

namespace quillory {

namespace {

// A std::string must not be built from a null pointer, so a null text becomes an empty string.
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
        // The texts belong to the document, which is released when the reading returns, so they
        // are copied here.
        reading.directory.files.push_back({info.type, TextOf(info.id), TextOf(info.name), info.size});
    }
    return reading;
}

}  // namespace

std::vector<std::string> DocumentDirectory::PageIds() const
{
    std::vector<std::string> ids;
    for (const ComponentFile& page : Pages())
        ids.push_back(page.id);
    return ids;
}

std::vector<ComponentFile> DocumentDirectory::Pages() const
{
    std::vector<ComponentFile> pages;
    std::copy_if(files.begin(), files.end(), std::back_inserter(pages),
        [](const ComponentFile& file) { return file.type == 'P'; });
    return pages;
}

DirectoryReading ReadDocumentDirectory(const std::string& path)
{
    DjVuLibreDocument document(path);
    if (!document.get())
        return {{}, document.error()};
    return FilesOf(document.get());
}

DirectoryReading ReadDocumentDirectoryAfresh(const std::string& path)
{
    static std::atomic<unsigned> readings {0};
    namespace fs = std::filesystem;
    const fs::path file(path);
    // The process ID and the atomic counter keep simultaneous readings apart, as in
    // ".reading-4711-3-book.djvu". Staying in the same folder keeps the link on one file system
    // and an index file beside its components.
    const fs::path link = file.parent_path()
        / (".reading-" + std::to_string(getpid()) + "-" + std::to_string(++readings) + "-" + file.filename().string());
    std::error_code error;
    // Where no link can be made, the file is read under its own name.
    fs::create_hard_link(file, link, error);
    if (error)
        return ReadDocumentDirectory(path);
    DirectoryReading reading = ReadDocumentDirectory(link.string());
    // This removes just the extra name; the file's data stays under the original one.
    fs::remove(link, error);
    return reading;
}

}  // namespace quillory
