/*
 * Copies a fixed set of texts out of the language in use, so that later lookups come from memory
 * and not from the language file. Load walks three key lists and stores each result in one map
 * under its key; Get reads that map. The lists differ in how they are resolved: the first takes
 * the file's value as it is, while the other two fall back to built-in English when that value is
 * empty.
 */
#include "i18n/KeptTexts.h"

#include <array>

namespace quillory {

namespace {

// The kept texts in loading order.
constexpr std::array kKeptTextKeys = {
    texts::STRING_CREATE_NEW_FOLDER,
    texts::STRING_OPEN_FOLDER,
    texts::STRING_CHOOSE_INPUT_FILES,
    texts::STRING_CHOOSE_OUTPUT_FOLDER,
    texts::STRING_CANCEL,
    texts::STRING_NEW_FOLDER,
    texts::STRING_NEW_FOLDER_NAME,
    texts::STRING_ERROR_ON_FILE,
    texts::STRING_FIT_BITMAPS,
    texts::STRING_ONLY_24_8_BITMAPS,
    texts::STRING_RASTER_FILES,
    texts::STRING_FILES,
    texts::STRING_LIST_COLUMN0,
    texts::STRING_LIST_COLUMN1,
    texts::STRING_NON_NUMERIC,
    texts::STRING_NOT_EQUAL1,
    texts::STRING_NOT_EQUAL2,
    texts::STRING_NOT_EQUAL3,
    texts::STRING_NOT_EQUAL4,
    texts::STRING_NOT_NUMBER1,
    texts::STRING_NOT_NUMBER2,
    texts::STRING_NOT_NUMBER3,
    texts::STRING_NOT_NUMBER4,
};

// Kept texts added since the first language files: a file that lacks one gives the built-in English.
constexpr std::array kAddedKeptTextKeys = {
    texts::STRING_SIZE_SCAN_PIC_PAGE,
    texts::STRING_SIZE_PIC_PAGE,
    texts::STRING_SIZE_FITTING,
    texts::STRING_SIZE_FACTOR,
    texts::STRING_RANGE_NO_NUMBER,
    texts::STRING_RANGE_PAGES,
    texts::STRING_NOT_A_PIC,
    texts::STRING_SCAN_FRAMES,
    texts::STRING_FILE_EMPTY,
    texts::STRING_NOT_DJVU_FILE,
    texts::STRING_PAGE_FILE_NOT_FOUND,
    texts::STRING_PAGE_FILE_AMBIGUOUS,
    texts::STRING_REPEATED_CHUNK,
    texts::STRING_REBUILT_PAGE_NOT_SHOWN,
    texts::STRING_REBUILT_BOOK_PAGE_NOT_SHOWN,
    texts::STRING_OUTPUT_NOT_WRITTEN,
    texts::STRING_THUMBNAILS_NOT_RENEWED,
    texts::STRING_THUMBNAILS_COMPONENT_NOT_RENEWED,
    texts::STRING_TOOL_NOT_LAUNCHED,
    texts::STRING_TOOL_CANNOT_START,
    texts::STRING_TOOL_FAILED,
    texts::STRING_TOOL_SIGNALLED,
    texts::STRING_TOOL_NO_STATUS,
    texts::STRING_TOOL_SAID,
    texts::STRING_MEMORY_RAN_OUT,
    texts::STRING_ENCODER_SIGNALLED,
    texts::STRING_FILE_NOT_FOUND,
    texts::STRING_CONVERT_AGAIN,
    texts::STRING_CHOOSE_BOOK_AGAIN,
    texts::STRING_SIZE_FIT_OPTION,
    texts::STRING_DISK_FULL,
};

// Captions of the options dialog that messages name.
constexpr std::array kKeptOptionCaptions = {
    texts::IDC_CHECK_FIT_TO_PAGE,
};

}  // namespace

void KeptTexts::Load(const LanguageTable& language)
{
    // Only the front end is copied. The path in m_builtin stays empty.
    m_builtin.frontEnd = language.frontEnd;
    // Overwriting matters when a second language is loaded: a plain insert would leave the earlier
    // language's text in place. An empty value from the file is stored too.
    for (const TextKey& text : kKeptTextKeys)
        m_texts.insert_or_assign(std::string(text.key), language.LocalizedText(text));
    for (const TextKey& text : kAddedKeptTextKeys)
        m_texts.insert_or_assign(std::string(text.key), language.AddedText(text));
    // These keys stand in the options dialog's section, so it is passed explicitly; AddedText
    // would otherwise look in DialogMain. The map ignores sections, so a key also present in a
    // list above would be overwritten here.
    for (const TextKey& text : kKeptOptionCaptions)
        m_texts.insert_or_assign(std::string(text.key), language.AddedText(text, kSectionDialogOptions));
}

std::string KeptTexts::Get(const TextKey& text) const
{
    // The map's transparent comparator lets the key be looked up without building a std::string.
    auto found = m_texts.find(text.key);
    // Presence decides, not content: a text kept as empty is returned empty, without the English
    // fallback.
    return found == m_texts.end() ? m_builtin.BuiltinTextOf(text.number) : found->second;
}

}  // namespace quillory
