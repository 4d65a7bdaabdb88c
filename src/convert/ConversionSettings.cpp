/*
 * Copies the values of one settings section into a plain struct in a single pass, so later changes
 * to the store do not alter a struct already returned. Switches are stored as integers, and any
 * nonzero value turns one on.
 */
#include "convert/ConversionSettings.h"

namespace quillory {

ConversionSettings ConversionSettings::Read(const SettingsStore& settings)
{
    ConversionSettings read;
    read.checkBsf = settings.ReadInt(kSectionGeneral, "CheckBsf") != 0;
    read.comboBsf = settings.ReadInt(kSectionGeneral, "ComboBsf");
    read.checkBg = settings.ReadInt(kSectionGeneral, "CheckBg") != 0;
    read.sliderBg = settings.ReadInt(kSectionGeneral, "SliderBg");
    read.checkDpi = settings.ReadInt(kSectionGeneral, "CheckDpi") != 0;
    // Read even when CheckDpi is off; DpiText applies the switch. Like the numbers here, it is not
    // range-checked.
    read.dpi = settings.ReadString(kSectionGeneral, "Dpi");
    read.openConverted = settings.ReadInt(kSectionGeneral, "CheckOpenConverted") != 0;
    read.fitToPage = settings.ReadInt(kSectionGeneral, "CheckFitToPage") != 0;
    read.maskWithPages = settings.ReadInt(kSectionGeneral, "CheckMaskWithPages") != 0;
    read.alignScans = settings.ReadInt(kSectionGeneral, "CheckAlignScans") != 0;
    read.jobs = settings.ReadInt(kSectionGeneral, "Jobs");
    return read;
}

}  // namespace quillory
