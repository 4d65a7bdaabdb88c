/*
 * Puts the naming settings into phrases for messages about inputs that were not taken.
 * RejectionReason picks between the other two texts: the list of extensions for a file that is not
 * an image, the rule in force for an image.
 */
#include "cli/NamingRuleText.h"

#include "filelist/PathHelpers.h"

namespace quillory::cli {

std::string NamingRuleText(const NamingSettings& naming)
{
    const std::string addon = "\"" + naming.addon + "\"";
    // Zero settles the matter: addonPosition and the addon text are not looked at then.
    if (naming.customFilename == 0)
        return "the \"SK v5.91\" rule: the path holds \".sep.\"";
    switch (naming.addonPosition) {
    case kAddonPrefix:
        return "the prefix rule: the name begins with " + addon + " and a dot";
    case kAddonSuffix:
        return "the suffix rule: the name ends in a dot and " + addon + " before the extension";
    case kAddonNone:
        return "every image file";
    default:
        return "a custom rule without a position (m_addon2 = " + IntToText(naming.addonPosition) + "): no file";
    }
}

std::string ImageExtensionsText()
{
    std::string list;
    // The separator goes in front of each item but the first, which is recognised by the still
    // empty list.
    for (std::string_view extension : kImageExtensions)
        list += (list.empty() ? "" : ", ") + std::string(extension);
    return list;
}

// Expects a path that has already been turned down; it does not apply the naming rule itself, so
// an accepted image would get the second text as well.
std::string RejectionReason(const std::string& path, const NamingSettings& naming)
{
    if (!IsImageFileName(path))
        return "not an image file (" + ImageExtensionsText() + ")";
    return "the naming rule in force does not take it (" + NamingRuleText(naming) + ")";
}

}  // namespace quillory::cli
