// libFuzzer driver for the one-pass reader's pieces: any bytes, read as a book (the directory's compressed part
// taken as its table), give a layout or a reason, never a crash, a hang or a read outside them; what is read is
// written back to the same bytes, and a page given a new background still parses.
#include "djvu/BookLayout.h"
#include "djvu/DirmCodec.h"
#include "djvu/PageForm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckForm(std::string_view bytes)
{
    const std::optional<quillory::ParsedForm> form = quillory::ParseForm(bytes);
    if (!form)
        return;
    const std::optional<quillory::ParsedForm> again = quillory::ParseForm(quillory::FormBytes(*form));
    if (!again || again->type != form->type || again->chunks != form->chunks)
        std::abort();  // a form written back reads otherwise
    const quillory::ParsedForm rebuilt = quillory::PageWithBackground(*form, {"one", "two"}, "black");
    if (!quillory::ParseForm(quillory::FormBytes(rebuilt)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const quillory::BookOutline outline
        = quillory::OutlineBook(size, [&](std::uint64_t offset, std::span<std::uint8_t> out) {
              if (offset > size || size - offset < out.size())
                  return false;
              std::copy_n(data + offset, out.size(), out.begin());
              return true;
          });
    for (const quillory::ChunkPlace& chunk : outline.chunks) {
        if (chunk.offset > size || size - chunk.offset < chunk.size)
            std::abort();  // a chunk outside the bytes
        CheckForm({reinterpret_cast<const char*>(data) + chunk.offset, std::size_t(chunk.size)});
    }
    if (!outline.error.empty())
        return 0;
    const auto* directory = reinterpret_cast<const std::uint8_t*>(outline.directoryData.data());
    const std::optional<quillory::DirmHead> head = quillory::ParseDirmHead({directory, outline.directoryData.size()});
    if (!head)
        return 0;
    const std::string_view table = std::string_view(outline.directoryData).substr(head->tableStart);
    quillory::DirmTable files = quillory::ParseDirmTable(table, head->count);
    if (files.error.empty()) {
        const std::string written = quillory::DirmTableBytes(files.files);
        if (table.substr(0, written.size()) != written || quillory::ParseDirmTable(written, head->count).files != files.files)
            std::abort();  // the table written back differs from what was read
    }
    const quillory::BookLayout layout = head->bundled
        ? quillory::BundledLayout(outline, *head, std::move(files), "book")
        : quillory::IndirectLayout(outline, *head, std::move(files), "index", "",
            [](const std::string& name) {
                return std::optional<quillory::ComponentPlace>({{}, 4, name.size() + 12});
            });
    if (layout.error.empty() && layout.components.size() != layout.files.size())
        std::abort();
    for (const quillory::ComponentPlace& component : head->bundled ? layout.components : std::vector<quillory::ComponentPlace>()) {
        if (component.offset > size || size - component.offset < component.size)
            std::abort();  // a component outside the bytes
    }
    return 0;
}
