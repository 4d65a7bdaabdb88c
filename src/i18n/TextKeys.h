#pragma once

// Keys and built-in numbers of the texts that are looked up by key (section DialogMain unless noted).

#include <string_view>

namespace quillory {

struct TextKey {
    std::string_view key;
    int number;
};

namespace texts {

inline constexpr TextKey STRING_CREATE_NEW_FOLDER {"STRING_CREATE_NEW_FOLDER", 1148};
inline constexpr TextKey STRING_OPEN_FOLDER {"STRING_OPEN_FOLDER", 1149};
inline constexpr TextKey STRING_CHOOSE_INPUT_FILES {"STRING_CHOOSE_INPUT_FILES", 1146};
inline constexpr TextKey STRING_CHOOSE_OUTPUT_FOLDER {"STRING_CHOOSE_OUTPUT_FOLDER", 1147};
inline constexpr TextKey STRING_CANCEL {"STRING_CANCEL", 1189};
inline constexpr TextKey STRING_NEW_FOLDER {"STRING_NEW_FOLDER", 1154};
inline constexpr TextKey STRING_NEW_FOLDER_NAME {"STRING_NEW_FOLDER_NAME", 1155};
inline constexpr TextKey STRING_ERROR_ON_FILE {"STRING_ERROR_ON_FILE", 1222};
inline constexpr TextKey STRING_FIT_BITMAPS {"STRING_FIT_BITMAPS", 1223};
inline constexpr TextKey STRING_ONLY_24_8_BITMAPS {"STRING_ONLY_24_8_BITMAPS", 1224};
inline constexpr TextKey STRING_RASTER_FILES {"STRING_RASTER_FILES", 1225};
inline constexpr TextKey STRING_FILES {"STRING_FILES", 1226};
inline constexpr TextKey STRING_LIST_COLUMN0 {"STRING_LIST_COLUMN0", 1227};
inline constexpr TextKey STRING_LIST_COLUMN1 {"STRING_LIST_COLUMN1", 1228};
inline constexpr TextKey STRING_NON_NUMERIC {"STRING_NON_NUMERIC", 1229};
inline constexpr TextKey STRING_NOT_EQUAL1 {"STRING_NOT_EQUAL1", 1231};
inline constexpr TextKey STRING_NOT_EQUAL2 {"STRING_NOT_EQUAL2", 1232};
inline constexpr TextKey STRING_NOT_EQUAL3 {"STRING_NOT_EQUAL3", 1233};
inline constexpr TextKey STRING_NOT_EQUAL4 {"STRING_NOT_EQUAL4", 1234};
inline constexpr TextKey STRING_NOT_NUMBER1 {"STRING_NOT_NUMBER1", 1238};
inline constexpr TextKey STRING_NOT_NUMBER2 {"STRING_NOT_NUMBER2", 1239};
inline constexpr TextKey STRING_NOT_NUMBER3 {"STRING_NOT_NUMBER3", 1240};
inline constexpr TextKey STRING_NOT_NUMBER4 {"STRING_NOT_NUMBER4", 1241};
// The lines that follow the range and size messages: what the user can do.
inline constexpr TextKey STRING_SIZE_SCAN_PIC_PAGE {"STRING_SIZE_SCAN_PIC_PAGE", 2250};
inline constexpr TextKey STRING_SIZE_PIC_PAGE {"STRING_SIZE_PIC_PAGE", 2251};
inline constexpr TextKey STRING_SIZE_FITTING {"STRING_SIZE_FITTING", 2252};
inline constexpr TextKey STRING_SIZE_FACTOR {"STRING_SIZE_FACTOR", 2253};
inline constexpr TextKey STRING_RANGE_NO_NUMBER {"STRING_RANGE_NO_NUMBER", 2254};
inline constexpr TextKey STRING_RANGE_PAGES {"STRING_RANGE_PAGES", 2255};
inline constexpr TextKey STRING_NOT_A_PIC {"STRING_NOT_A_PIC", 2600};
inline constexpr TextKey STRING_FIT_NO_PAGE {"STRING_FIT_NO_PAGE", 2601};
inline constexpr TextKey STRING_SCAN_FRAMES {"STRING_SCAN_FRAMES", 2602};
inline constexpr TextKey STRING_SK_BACKGROUND_FILES {"STRING_SK_BACKGROUND_FILES", 102};
inline constexpr TextKey STRING_BACK_FILES {"STRING_BACK_FILES", 1198};
inline constexpr TextKey STRING_REMOVE_FILE {"STRING_REMOVE_FILE", 1218};
inline constexpr TextKey STRING_FROM_LIST {"STRING_FROM_LIST", 1219};
inline constexpr TextKey STRING_PROCESSED_PAGES {"STRING_PROCESSED_PAGES", 1190};
inline constexpr TextKey STRING_OF {"STRING_OF", 1191};
inline constexpr TextKey STRING_PROGRESS_STATUS {"STRING_PROGRESS_STATUS", 1196};
inline constexpr TextKey STRING_PROGRESS {"STRING_PROGRESS", 1195};
inline constexpr TextKey STRING_CONVERSION_FAILED {"STRING_CONVERSION_FAILED", 1192};
inline constexpr TextKey STRING_CONVERSION_STOPPED {"STRING_CONVERSION_STOPPED", 1193};
inline constexpr TextKey STRING_CONVERSION_SUCCESS {"STRING_CONVERSION_SUCCESS", 1194};
inline constexpr TextKey STRING_INSERTION_STATUS {"STRING_INSERTION_STATUS", 1236};
inline constexpr TextKey STRING_INSERTION {"STRING_INSERTION", 1235};
inline constexpr TextKey STRING_WRONG_DJVU {"STRING_WRONG_DJVU", 1199};
inline constexpr TextKey STRING_WRONG_OUTDJVU {"STRING_WRONG_OUTDJVU", 1200};
inline constexpr TextKey STRING_WRONG_DJVUPICS {"STRING_WRONG_DJVUPICS", 1201};
inline constexpr TextKey STRING_WRONG_INSERT {"STRING_WRONG_INSERT", 1202};
inline constexpr TextKey STRING_INSERTION_STOPPED {"STRING_INSERTION_STOPPED", 1237};
inline constexpr TextKey STRING_GOOD_INSERT {"STRING_GOOD_INSERT", 1203};
inline constexpr TextKey STRING_NO_VIEWER {"STRING_NO_VIEWER", 1204};
inline constexpr TextKey STRING_NO_INPUTDJVU {"STRING_NO_INPUTDJVU", 1206};
inline constexpr TextKey IDS_STRING_KB {"IDS_STRING_KB", 1174};
inline constexpr TextKey STRING_FIT_SHAPE1 {"STRING_FIT_SHAPE1", 2201};
inline constexpr TextKey STRING_FIT_SHAPE2 {"STRING_FIT_SHAPE2", 2202};
inline constexpr TextKey STRING_FIT_SHAPE3 {"STRING_FIT_SHAPE3", 2203};
inline constexpr TextKey HELP_PATHNAME {"HELP_PATHNAME", 1026};
inline constexpr TextKey STRING_PATH_TOO_LONG {"STRING_PATH_TOO_LONG", 2000};
// A run refused by the run lock: %1 is the folder that holds the work folders, %2 the system's reason.
inline constexpr TextKey STRING_RUN_IN_PROGRESS {"STRING_RUN_IN_PROGRESS", 2300};
inline constexpr TextKey STRING_RUN_LOCK_FAILED {"STRING_RUN_LOCK_FAILED", 2301};
// A stopped insertion's pages: %1 pics of the %2 entries are in the file %3; %1 of the next names the older
// output that stays as it was.
inline constexpr TextKey STRING_STOPPED_OUTPUT {"STRING_STOPPED_OUTPUT", 2500};
inline constexpr TextKey STRING_OLDER_OUTPUT_KEPT {"STRING_OLDER_OUTPUT_KEPT", 2501};
// A work folder that cannot be emptied before a run: %1 is the folder.
inline constexpr TextKey STRING_FOLDER_NOT_EMPTIED {"STRING_FOLDER_NOT_EMPTIED", 2502};
// A work folder the program must have to itself holds entries it did not make: %1 the folder, %2 the entries.
inline constexpr TextKey STRING_FOLDER_NOT_OWN {"STRING_FOLDER_NOT_OWN", 3600};
// An image refused from its header: %1 its path, %2 × %3 its pixels, %4 the bytes after its header, %5 the
// memory its encoding needs and %6 the memory available, in MiB.
inline constexpr TextKey STRING_IMAGE_HOLDS_LESS {"STRING_IMAGE_HOLDS_LESS", 2550};
inline constexpr TextKey STRING_IMAGE_NEEDS_MEMORY {"STRING_IMAGE_NEEDS_MEMORY", 2551};
// A scan, target or output inside the work folder %2 (which runs empty): %1 its path.
inline constexpr TextKey STRING_INSIDE_WORK_FOLDER {"STRING_INSIDE_WORK_FOLDER", 2552};
// A settings folder %1 that cannot be written; %1 and %2 the settings and work folders that cannot be made.
inline constexpr TextKey STRING_SETTINGS_NOT_KEPT {"STRING_SETTINGS_NOT_KEPT", 2553};
inline constexpr TextKey STRING_NO_USER_FOLDERS {"STRING_NO_USER_FOLDERS", 2555};
// A portable program folder %1 that cannot hold the work folders, which are kept in %2 instead.
inline constexpr TextKey STRING_WORK_FOLDERS_MOVED {"STRING_WORK_FOLDERS_MOVED", 3750};
// View: no name that djvm opens could be made for the pic %1 in the pics folder %2; %3 the system's reason.
inline constexpr TextKey STRING_VIEW_NO_TOOL_NAME {"STRING_VIEW_NO_TOOL_NAME", 4150};
// No room to split: %1 the work folder, %2 its free MiB, %3 the target, %4 the MiB needed.
inline constexpr TextKey STRING_NO_ROOM_TO_SPLIT {"STRING_NO_ROOM_TO_SPLIT", 2556};
// Pics encoded with their pages' masks: why a pic is plain (%1 the scan's name, %2 the page, %3 more), why all
// are (%1 the book, %2 the reason), and the insertion's refusal of a pic masked for another page (%1 the pic,
// %2 the page, %3 the book).
inline constexpr TextKey STRING_MASK_NO_BOOK {"STRING_MASK_NO_BOOK", 2401};
inline constexpr TextKey STRING_MASK_NOT_DJVU {"STRING_MASK_NOT_DJVU", 2402};
inline constexpr TextKey STRING_MASK_BAD_BOOK {"STRING_MASK_BAD_BOOK", 2403};
inline constexpr TextKey STRING_MASK_PAGE_OUTSIDE {"STRING_MASK_PAGE_OUTSIDE", 2404};
inline constexpr TextKey STRING_MASK_SIZE {"STRING_MASK_SIZE", 2405};
inline constexpr TextKey STRING_MASK_NO_PAGE_MASK {"STRING_MASK_NO_PAGE_MASK", 2406};
inline constexpr TextKey STRING_MASK_UNREADABLE {"STRING_MASK_UNREADABLE", 2407};
inline constexpr TextKey STRING_MASK_ENCODER {"STRING_MASK_ENCODER", 2408};
inline constexpr TextKey STRING_MASK_STALE {"STRING_MASK_STALE", 2409};
// Refusals and failures of the insertion: %1 a path, %2 the system's or DjVuLibre's own words.
inline constexpr TextKey STRING_NOTHING_WRITTEN {"STRING_NOTHING_WRITTEN", 2701};
inline constexpr TextKey STRING_OUTPUT_IS_FOLDER {"STRING_OUTPUT_IS_FOLDER", 2702};
inline constexpr TextKey STRING_OUTPUT_FOLDER_MISSING {"STRING_OUTPUT_FOLDER_MISSING", 2703};
inline constexpr TextKey STRING_OUTPUT_FOLDER_READ_ONLY {"STRING_OUTPUT_FOLDER_READ_ONLY", 2704};
inline constexpr TextKey STRING_OUTPUT_IS_TARGET {"STRING_OUTPUT_IS_TARGET", 2705};
inline constexpr TextKey STRING_OUTPUT_NOT_WRITTEN {"STRING_OUTPUT_NOT_WRITTEN", 2706};
// An output that is not a regular file, refused before any work: %1 the output path, %2 the node it leads to
// through its links.
inline constexpr TextKey STRING_OUTPUT_IS_DEVICE {"STRING_OUTPUT_IS_DEVICE", 3650};
inline constexpr TextKey STRING_OUTPUT_IS_FIFO {"STRING_OUTPUT_IS_FIFO", 3651};
inline constexpr TextKey STRING_OUTPUT_IS_SOCKET {"STRING_OUTPUT_IS_SOCKET", 3652};
inline constexpr TextKey STRING_OUTPUT_LINK_LOOP {"STRING_OUTPUT_LINK_LOOP", 3653};
inline constexpr TextKey STRING_DJVU_UNREADABLE {"STRING_DJVU_UNREADABLE", 2707};
inline constexpr TextKey STRING_DUMP_NOT_WRITTEN {"STRING_DUMP_NOT_WRITTEN", 2709};
// A target that is not split: %1 the target, %2 and %3 the names it holds.
inline constexpr TextKey STRING_SPLIT_UNPLAIN_NAME {"STRING_SPLIT_UNPLAIN_NAME", 2710};
inline constexpr TextKey STRING_SPLIT_SAVE_NAME {"STRING_SPLIT_SAVE_NAME", 2711};
inline constexpr TextKey STRING_SPLIT_DISAGREEMENT {"STRING_SPLIT_DISAGREEMENT", 2712};
inline constexpr TextKey STRING_SPLIT_CHUNK_ID {"STRING_SPLIT_CHUNK_ID", 2713};
// A refusal that comes from the option "Fit pics to pages": %1 the reason.
inline constexpr TextKey STRING_FIT_NEEDS_BOOK {"STRING_FIT_NEEDS_BOOK", 2708};
// The walk's refusals of a whole file (the path follows on the next line) and the page files of a split target:
// %1 a path or a page file's name, %2 the target or DjVuLibre's own words, %3 a chunk's ID.
inline constexpr TextKey STRING_FILE_EMPTY {"STRING_FILE_EMPTY", 2714};
inline constexpr TextKey STRING_NOT_DJVU_FILE {"STRING_NOT_DJVU_FILE", 2715};
inline constexpr TextKey STRING_PAGE_FILE_NOT_BESIDE {"STRING_PAGE_FILE_NOT_BESIDE", 2716};
inline constexpr TextKey STRING_PAGE_FILE_NOT_FOUND {"STRING_PAGE_FILE_NOT_FOUND", 2717};
inline constexpr TextKey STRING_PAGE_FILE_AMBIGUOUS {"STRING_PAGE_FILE_AMBIGUOUS", 2718};
inline constexpr TextKey STRING_REPEATED_CHUNK {"STRING_REPEATED_CHUNK", 2719};
inline constexpr TextKey STRING_REBUILT_PAGE_NOT_SHOWN {"STRING_REBUILT_PAGE_NOT_SHOWN", 2720};
// A split whose thumbnails file %1 cannot be renewed; a split of %1 with %2 pages where its dump has %3.
inline constexpr TextKey STRING_THUMBNAILS_NOT_RENEWED {"STRING_THUMBNAILS_NOT_RENEWED", 2663};
inline constexpr TextKey STRING_SPLIT_PAGE_COUNT {"STRING_SPLIT_PAGE_COUNT", 2664};
// Scans aligned to their pages: a scan that does not match its page (%1 the scan, %2 the page, %3 the
// confidence, %4 the threshold) and why it may not, the question's line and its buttons, the terminal's advice instead,
// why no scan is aligned (%1 the book, %2 the reason), and why one scan is not (%1 the scan, %2 the page, %3 the book's
// page count or the reason).
inline constexpr TextKey STRING_ALIGN_NO_MATCH {"STRING_ALIGN_NO_MATCH", 2851};
inline constexpr TextKey STRING_ALIGN_QUESTION {"STRING_ALIGN_QUESTION", 2852};
inline constexpr TextKey STRING_ALIGN_CONTINUE {"STRING_ALIGN_CONTINUE", 2853};
inline constexpr TextKey STRING_ALIGN_STOP {"STRING_ALIGN_STOP", 2854};
inline constexpr TextKey STRING_ALIGN_UNASKED {"STRING_ALIGN_UNASKED", 2855};
inline constexpr TextKey STRING_ALIGN_NO_BOOK {"STRING_ALIGN_NO_BOOK", 2856};
inline constexpr TextKey STRING_ALIGN_NOT_DJVU {"STRING_ALIGN_NOT_DJVU", 2857};
inline constexpr TextKey STRING_ALIGN_BAD_BOOK {"STRING_ALIGN_BAD_BOOK", 2858};
inline constexpr TextKey STRING_ALIGN_PAGE_OUTSIDE {"STRING_ALIGN_PAGE_OUTSIDE", 2859};
inline constexpr TextKey STRING_ALIGN_NO_PAGE_MASK {"STRING_ALIGN_NO_PAGE_MASK", 2860};
inline constexpr TextKey STRING_ALIGN_UNREADABLE {"STRING_ALIGN_UNREADABLE", 2861};
inline constexpr TextKey STRING_ALIGN_WHY {"STRING_ALIGN_WHY", 2862};
// A page without text to align a scan to (%1 the scan, %2 the page), or with too little text to tell a scan that does
// not match (%3 and %4 the shares of text in percent: the page's, the least; %5 the confidence); the one question after
// a run about the scans that did not match (%1 the least confidence; each line %1 the scan, %2 the page, %3 the
// confidence), its buttons and the terminal's advice.
inline constexpr TextKey STRING_ALIGN_NO_TEXT {"STRING_ALIGN_NO_TEXT", 3100};
inline constexpr TextKey STRING_ALIGN_LITTLE_TEXT {"STRING_ALIGN_LITTLE_TEXT", 3108};
inline constexpr TextKey STRING_ALIGN_UNMATCHED {"STRING_ALIGN_UNMATCHED", 3101};
inline constexpr TextKey STRING_ALIGN_UNMATCHED_SCAN {"STRING_ALIGN_UNMATCHED_SCAN", 3102};
inline constexpr TextKey STRING_ALIGN_UNMATCHED_WHY {"STRING_ALIGN_UNMATCHED_WHY", 3103};
inline constexpr TextKey STRING_ALIGN_UNMATCHED_QUESTION {"STRING_ALIGN_UNMATCHED_QUESTION", 3104};
inline constexpr TextKey STRING_ALIGN_ENCODE_UNALIGNED {"STRING_ALIGN_ENCODE_UNALIGNED", 3105};
inline constexpr TextKey STRING_ALIGN_LEAVE_OUT {"STRING_ALIGN_LEAVE_OUT", 3106};
inline constexpr TextKey STRING_ALIGN_UNMATCHED_UNASKED {"STRING_ALIGN_UNMATCHED_UNASKED", 3107};
// A pic made for another page than its row's; the question before an existing output is replaced (Options can
// turn it off), its button; an existing output left by --no-clobber.
inline constexpr TextKey STRING_PIC_OTHER_PAGE {"STRING_PIC_OTHER_PAGE", 3350};
inline constexpr TextKey STRING_REPLACE_OUTPUT {"STRING_REPLACE_OUTPUT", 3351};
inline constexpr TextKey STRING_REPLACE_QUESTION {"STRING_REPLACE_QUESTION", 3352};
inline constexpr TextKey STRING_REPLACE {"STRING_REPLACE", 3353};
inline constexpr TextKey STRING_OUTPUT_EXISTS {"STRING_OUTPUT_EXISTS", 3355};
// Help: a page that is missing (%1 its path), a page no web browser is set up to open (its path follows).
inline constexpr TextKey STRING_HELP_NOT_FOUND {"STRING_HELP_NOT_FOUND", 3450};
inline constexpr TextKey STRING_HELP_PAGE_MISSING {"STRING_HELP_PAGE_MISSING", 3451};
inline constexpr TextKey STRING_HELP_NO_BROWSER {"STRING_HELP_NO_BROWSER", 3452};
// A tool that did not start or did not succeed: %1 its name, %2 its path or the file it worked on, %3 its exit
// status or the signal that ended it; what it said last is quoted by STRING_TOOL_SAID (%1 its name, %2 its words).
inline constexpr TextKey STRING_TOOL_NOT_LAUNCHED {"STRING_TOOL_NOT_LAUNCHED", 3453};
inline constexpr TextKey STRING_TOOL_CANNOT_START {"STRING_TOOL_CANNOT_START", 3454};
inline constexpr TextKey STRING_TOOL_FAILED {"STRING_TOOL_FAILED", 3455};
inline constexpr TextKey STRING_TOOL_SIGNALLED {"STRING_TOOL_SIGNALLED", 3456};
inline constexpr TextKey STRING_TOOL_NO_STATUS {"STRING_TOOL_NO_STATUS", 3457};
inline constexpr TextKey STRING_TOOL_SAID {"STRING_TOOL_SAID", 3458};
inline constexpr TextKey STRING_MEMORY_RAN_OUT {"STRING_MEMORY_RAN_OUT", 3459};
inline constexpr TextKey STRING_ENCODER_SIGNALLED {"STRING_ENCODER_SIGNALLED", 3460};
// A file that is not there (%1 its path), and what to do when it is a pic or the book.
inline constexpr TextKey STRING_FILE_NOT_FOUND {"STRING_FILE_NOT_FOUND", 3461};
inline constexpr TextKey STRING_CONVERT_AGAIN {"STRING_CONVERT_AGAIN", 3462};
inline constexpr TextKey STRING_CHOOSE_BOOK_AGAIN {"STRING_CHOOSE_BOOK_AGAIN", 3463};
// What to do after the messages that stop Insert: %1 of the size advice is the option "Fit pics to pages".
inline constexpr TextKey STRING_SIZE_FIT_OPTION {"STRING_SIZE_FIT_OPTION", 3464};
inline constexpr TextKey STRING_ADVICE_SOURCE {"STRING_ADVICE_SOURCE", 3465};
inline constexpr TextKey STRING_ADVICE_DEST {"STRING_ADVICE_DEST", 3466};
inline constexpr TextKey STRING_ADVICE_CONVERT {"STRING_ADVICE_CONVERT", 3467};
// The main window's small buttons "+", "-" and "C": what each does (tooltip and accessible description).
inline constexpr TextKey STRING_TIP_ADD {"STRING_TIP_ADD", 3468};
inline constexpr TextKey STRING_TIP_REMOVE {"STRING_TIP_REMOVE", 3469};
inline constexpr TextKey STRING_TIP_CLEAR_CURRENT {"STRING_TIP_CLEAR_CURRENT", 3470};
// The folder browser's new folder %1 that exists already or cannot be made; a disk that is full (%1 its folder,
// %2 the KiB free).
inline constexpr TextKey STRING_FOLDER_EXISTS {"STRING_FOLDER_EXISTS", 3471};
inline constexpr TextKey STRING_FOLDER_NOT_MADE {"STRING_FOLDER_NOT_MADE", 3472};
inline constexpr TextKey STRING_DISK_FULL {"STRING_DISK_FULL", 3473};
// The progress dialog's list of a run's warnings: one line of a scan (%1 its name, %2 its page, %3 what happened),
// the same for a scan without a page number, the result's count of them (%1), what a stopped or failed Convert
// made (%1 pics of %2), the long steps without pages, and the question of a close during a run and its answers.
inline constexpr TextKey STRING_RUN_WARNING {"STRING_RUN_WARNING", 3250};
inline constexpr TextKey STRING_RUN_WARNING_NO_PAGE {"STRING_RUN_WARNING_NO_PAGE", 3251};
inline constexpr TextKey STRING_RUN_WARNINGS {"STRING_RUN_WARNINGS", 3252};
inline constexpr TextKey STRING_PICS_MADE {"STRING_PICS_MADE", 3253};
inline constexpr TextKey STRING_ALIGNING_SCANS {"STRING_ALIGNING_SCANS", 3254};
inline constexpr TextKey STRING_SPLITTING_BOOK {"STRING_SPLITTING_BOOK", 3255};
inline constexpr TextKey STRING_CLOSE_DURING_RUN {"STRING_CLOSE_DURING_RUN", 3256};
inline constexpr TextKey STRING_CLOSE_DURING_RUN_ANSWERS {"STRING_CLOSE_DURING_RUN_ANSWERS", 3257};
inline constexpr TextKey STRING_CLOSE_GO_ON {"STRING_CLOSE_GO_ON", 3258};
inline constexpr TextKey STRING_CLOSE_STOP {"STRING_CLOSE_STOP", 3259};
// The status line during a Convert once more than a handful (%1) of scans lie beyond the book's last page (%2),
// in place of "Processing is in progress...".
inline constexpr TextKey STRING_BEYOND_BOOK {"STRING_BEYOND_BOOK", 3260};
// The count line while Current makes the page of its pic as Insert in DjVu will make it.
inline constexpr TextKey STRING_MAKING_CURRENT_PAGE {"STRING_MAKING_CURRENT_PAGE", 4200};
// Find pages: the button, its message without a book, its progress dialog's texts and its result.
inline constexpr TextKey IDC_BUTTON_FIND_PAGES {"IDC_BUTTON_FIND_PAGES", 4250};
inline constexpr TextKey STRING_FIND_PAGES_NO_BOOK {"STRING_FIND_PAGES_NO_BOOK", 4251};
inline constexpr TextKey STRING_FIND_PAGES_CAPTION {"STRING_FIND_PAGES_CAPTION", 4252};
inline constexpr TextKey STRING_FIND_PAGES_STATUS {"STRING_FIND_PAGES_STATUS", 4253};
inline constexpr TextKey STRING_FIND_PAGES_COUNT {"STRING_FIND_PAGES_COUNT", 4254};
inline constexpr TextKey STRING_FIND_PAGES_DONE {"STRING_FIND_PAGES_DONE", 4255};
inline constexpr TextKey STRING_FIND_PAGES_STOPPED {"STRING_FIND_PAGES_STOPPED", 4256};
inline constexpr TextKey STRING_FIND_PAGES_FAILED {"STRING_FIND_PAGES_FAILED", 4257};
// A scan's line in the warnings of Find pages: its name (%1) and why its page was not found (%2).
inline constexpr TextKey STRING_FIND_PAGES_WARNING {"STRING_FIND_PAGES_WARNING", 4258};
// Why a scan's page was not found, for the window's warnings and tooltips and the command line's refusals.
inline constexpr TextKey STRING_MATCH_UNREADABLE {"STRING_MATCH_UNREADABLE", 4259};
// %1 and %2 the pages, %3 and %4 their confidences.
inline constexpr TextKey STRING_MATCH_AMBIGUOUS {"STRING_MATCH_AMBIGUOUS", 4260};
inline constexpr TextKey STRING_MATCH_NO_TEXT_PAGE {"STRING_MATCH_NO_TEXT_PAGE", 4261};
// %1 the best page, %2 its confidence, %3 the least the alignment takes.
inline constexpr TextKey STRING_MATCH_BELOW {"STRING_MATCH_BELOW", 4262};
// %1 the best page, %2 its confidence, %3 the margin, %4 the runner-up page, %5 its confidence.
inline constexpr TextKey STRING_MATCH_NOT_SURE {"STRING_MATCH_NOT_SURE", 4263};
// An insertion that reads the book once: a thumbnails component (%1, its id) whose icons cannot be renewed.
inline constexpr TextKey STRING_THUMBNAILS_COMPONENT_NOT_RENEWED {"STRING_THUMBNAILS_COMPONENT_NOT_RENEWED", 4000};
// Page %1 of the book as written that DjVuLibre cannot show, and its reason %2.
inline constexpr TextKey STRING_REBUILT_BOOK_PAGE_NOT_SHOWN {"STRING_REBUILT_BOOK_PAGE_NOT_SHOWN", 4001};
// Section DialogOptions: look these up with LocalizedText(kSectionDialogOptions, key, number).
inline constexpr TextKey STRING_EMPTY_BACK_ADDON {"STRING_EMPTY_BACK_ADDON", 1214};
inline constexpr TextKey STRING_BAD_BACK_ADDON {"STRING_BAD_BACK_ADDON", 1215};
// The options dialog's check box "Fit pics to pages" (CheckFitToPage).
inline constexpr TextKey IDC_CHECK_FIT_TO_PAGE {"IDC_CHECK_FIT_TO_PAGE", 2200};
// The options dialog's check box "Encode with the pages' masks" (CheckMaskWithPages).
inline constexpr TextKey IDC_CHECK_MASK_WITH_PAGES {"IDC_CHECK_MASK_WITH_PAGES", 2400};
// The options dialog's check box "Align scans to their pages" (CheckAlignScans).
inline constexpr TextKey IDC_CHECK_ALIGN_SCANS {"IDC_CHECK_ALIGN_SCANS", 2850};
// The options dialog's check box "Ask before replacing an output" (CheckAskReplace).
inline constexpr TextKey IDC_CHECK_ASK_REPLACE {"IDC_CHECK_ASK_REPLACE", 3354};
// The options dialog's check box "Find the pages of scans without page numbers" (CheckFindPages).
inline constexpr TextKey IDC_CHECK_FIND_PAGES {"IDC_CHECK_FIND_PAGES", 4264};
// The label above the language list of the options dialog.
inline constexpr TextKey IDC_STATIC_LANGUAGE {"IDC_STATIC_LANGUAGE", 2100};

}  // namespace texts

}  // namespace quillory
