// libFuzzer driver: any text read as a structure dump gives pages and blocks, never a crash, a hang or a read
// outside it.
#include "djvu/ComponentNames.h"
#include "djvu/StructureDump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    quillory::StructureDump dump = quillory::StructureDump::FromText(text);
    if (dump.PageFormSizes().size() != dump.PageCount())
        std::abort();
    std::size_t chunks = 0;
    for (std::size_t page = 0; page <= dump.PageCount() + 1; ++page) {
        std::optional<quillory::PageBlock> block = dump.FindPageBlock(int(page));
        if (bool(block) != (page >= 1 && page <= dump.PageCount()))
            std::abort();  // a block for every page and for nothing else
        if (!block)
            continue;
        for (const std::string& id : block->chunkIds) {
            if (id.empty() || id.find(' ') != std::string::npos)
                std::abort();
        }
        chunks += block->chunkIds.size();
        if (block->widthText.size() > size || block->resolutionText.size() > size)
            std::abort();
    }
    if (dump.ChunkIds().size() > size / 2 + 1)
        std::abort();  // every chunk line needs an ID and a blank
    const std::string shown = quillory::EscapedName(text);
    if (shown.size() < size || shown.size() > 4 * size)
        std::abort();
    return 0;
}
