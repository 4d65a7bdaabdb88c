#pragma once

#include "settings/SettingsStore.h"

#include <string>
#include <vector>

namespace quillory {

// The global settings of section General that a Convert run applies. The window reads them from the
// settings when the run starts; a command line may replace some for one run without storing them.
struct ConversionSettings {
    bool checkBsf = false;  // CheckBsf
    int comboBsf = 0;  // ComboBsf: index of the BSF item
    bool checkBg = false;  // CheckBg
    int sliderBg = 0;  // SliderBg
    bool checkDpi = false;  // CheckDpi
    std::string dpi;  // Dpi
    bool openConverted = false;  // CheckOpenConverted: View after a successful run
    bool fitToPage = false;  // CheckFitToPage: resample every pic to fit its page of the target
    bool maskWithPages = false;  // CheckMaskWithPages: encode each pic with its page's mask
    bool alignScans = false;  // CheckAlignScans: turn, scale and shift each scan onto its page's mask
    int jobs = 0;  // Jobs: encoders at once; 0 (absent) or less: one per core
    std::vector<std::string> unalignedScans {};  // not stored: the entries' paths whose scans this run does not align

    static ConversionSettings Read(const SettingsStore& settings);
    // The encoder's -dpi value: Dpi when CheckDpi is on, else empty.
    std::string DpiText() const { return checkDpi ? dpi : std::string(); }
};

}  // namespace quillory
