#pragma once

#include <string>

namespace quillory {

// The per-file value of an entry (section Current, key = the entry's name): "bsf:quality:combo:slider:marker".
struct EntryValue {
    int bsfCheck = 0;  // 1 when IDC_CHECK_BSF is checked
    int qualityCheck = 0;  // 1 when IDC_CHECK_BG is checked
    int comboIndex = 0;  // index 0 ... 10 of the BSF item
    int sliderPosition = 0;  // 0 ... 50
    int marker = 1;  // 0: the value is in force; otherwise the entry follows the global parameters
};

inline constexpr int kMarkerInForce = 0;
inline constexpr int kMarkerKept = 1;

// Fields by their ':' separators, a missing or non-numeric field as 0; the marker is the value of the last
// character (a non-digit gives 0), and an empty text has marker 1.
EntryValue ParseEntryValue(const std::string& text);
// The value is not empty and its marker is 0: the entry is encoded with its own parameters.
bool IsInForce(const std::string& text);
// Always the five fields.
std::string FormatEntryValue(const EntryValue& value);
// The first four fields of `text` with a new marker; an empty text stays empty.
std::string SetEntryMarker(const std::string& text, int marker);

}  // namespace quillory
