#pragma once

#include "Bitmap.h"

namespace quillory::helpers {

enum class EncodableOutcome {
    Encodable,
    NotBitmap,  // floating-point, complex or 32-bit integer samples
    WrongDepth,  // a bitmap that FreeImage cannot turn into 24-bit colour or 8-bit grey
};

struct EncodableBitmap {
    EncodableOutcome outcome = EncodableOutcome::WrongDepth;
    Bitmap bitmap;  // 24-bit colour, or 8 bits through a grey palette, when encodable
};

// What c44 takes, made with FreeImage's converters: 16-bit grey becomes 8-bit grey, 48- and 64-bit
// colour 24-bit, palette and 1-bit images 24-bit colour or, when every palette entry is grey, 8-bit grey;
// transparent pixels are laid over white.
EncodableBitmap MakeEncodable(Bitmap loaded);

}  // namespace quillory::helpers
