// libFuzzer driver: any bytes give an outline or an error, never a crash, a hang or a read outside them.
#include "djvu/IffWalker.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quillory::WalkResult<quillory::IffOutline> outline = quillory::OutlineDjVuBytes({data, size});
    if (!outline.ok())
        return 0;
    for (const quillory::InfoChunk& info : outline.value.infoChunks) {
        if (info.dataOffset > size || size - info.dataOffset < info.dataSize)
            std::abort();  // an INFO outside the file
    }
    if (std::size_t(outline.value.pageCount) > size / 12)
        std::abort();  // every page needs a FORM header and its type
    return 0;
}
