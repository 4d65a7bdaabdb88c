/*
 * Composes the texts of refused or failed insertions from the kept language texts and the values
 * at fault. The functions only return strings, so showing them is left to the caller, and a
 * changed word order has to fit the places where the pieces are joined here.
 */
#include "djvu/InsertionMessages.h"

#include "filelist/PathHelpers.h"
#include "i18n/FilledText.h"

namespace quillory {

std::string FileNotFoundMessage(const KeptTexts& kept, const std::string& path)
{
    return FilledText(kept.Get(texts::STRING_FILE_NOT_FOUND), {path});
}

std::string PicNotFoundMessage(const KeptTexts& kept, const std::string& picPath)
{
    return FileNotFoundMessage(kept, picPath) + "\n" + kept.Get(texts::STRING_CONVERT_AGAIN);
}

std::string NotAPicMessage(const KeptTexts& kept, const std::string& path)
{
    // The quotes are added to the path here, whereas FileNotFoundMessage passes its path bare.
    return FilledText(kept.Get(texts::STRING_NOT_A_PIC), {"\"" + path + "\""});
}

std::string RangeMessage(const KeptTexts& kept, const std::string& entryName, int pageNumber, int pageCount)
{
    // The count directly follows STRING_NOT_NUMBER2 and only the closing bracket is added: page 12
    // of 10 gives "12" in quotes, that text, then 10 and the bracket.
    return kept.Get(texts::STRING_NOT_NUMBER1) + " \"" + entryName + "\" " + kept.Get(texts::STRING_NOT_NUMBER4) + " \""
        + IntToText(pageNumber) + "\" " + kept.Get(texts::STRING_NOT_NUMBER2) + IntToText(pageCount) + ") "
        + kept.Get(texts::STRING_NOT_NUMBER3) + "\n\n" + kept.Get(texts::STRING_NOT_EQUAL4);
}

std::string SizeMessage(const KeptTexts& kept, const std::string& entryName)
{
    return kept.Get(texts::STRING_NOT_EQUAL1) + " \"" + entryName + "\" " + kept.Get(texts::STRING_NOT_EQUAL2) + " "
        + kept.Get(texts::STRING_NOT_EQUAL3) + "\n\n" + kept.Get(texts::STRING_NOT_EQUAL4);
}

}  // namespace quillory
