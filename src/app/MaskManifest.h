#pragma once

#include <map>
#include <string>

namespace quillory {

// What a pic is masked with, for the manifest: the page (from 1), the factor of the pic's grid and the hash of
// the page's mask on that grid.
struct PicMask {
    int pageNumber = 0;
    int factor = 1;
    std::string hash;
};

// The manifest of the masked pics in the pics folder: for each pic's file name, the page whose mask it was
// encoded with, the factor of its grid and the hash of the mask on it. A file `masks.txt` of lines
// "PIC<tab>PAGE<tab>FACTOR<tab>HASH"; a pic that is not in it is plain.
using MaskManifest = std::map<std::string, PicMask>;

std::string MaskManifestPath(const std::string& picsFolder);

// The manifest as written; empty when there is none. Lines that are not of the form are passed over.
MaskManifest ReadMaskManifest(const std::string& picsFolder);

// Writes the manifest, or removes the file when it is empty; false when it cannot be written.
bool WriteMaskManifest(const std::string& picsFolder, const MaskManifest& manifest);

}  // namespace quillory
