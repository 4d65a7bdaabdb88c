/*
 * Holds the program's English texts in one constant table and finds a text by its number. The
 * table is built at compile time and must stay in ascending order of number, because the lookup is
 * a binary search; the assertion after it stops the build when an entry is out of place. Numbers
 * may have gaps, so a new text can take a free number as long as its row stands in order. Markers
 * such as %1 are part of the stored text and are handed out unfilled.
 */
#include "i18n/BuiltinTexts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quillory {

namespace {

// The English string table, by built-in number.
constexpr std::array kBuiltinTexts = {
    std::pair<int, std::string_view> {102, "SK v5.91 background subscans"},
    std::pair<int, std::string_view> {134, "Options"},
    std::pair<int, std::string_view> {1020, "Background"},
    std::pair<int, std::string_view> {1021, "Filename addon:"},
    std::pair<int, std::string_view> {1022, "Prefix"},
    std::pair<int, std::string_view> {1023, "Suffix"},
    std::pair<int, std::string_view> {1024, "None"},
    std::pair<int, std::string_view> {1026, "eng.htm"},
    std::pair<int, std::string_view> {1146, "Choose the input folder:"},
    std::pair<int, std::string_view> {1147, "Choose the output folder:"},
    std::pair<int, std::string_view> {1148, "Create new folder"},
    std::pair<int, std::string_view> {1149, "Open Folder"},
    std::pair<int, std::string_view> {1154, "New folder"},
    std::pair<int, std::string_view> {1155, "Enter the new folder name:"},
    std::pair<int, std::string_view> {1156, "Input file(s):"},
    std::pair<int, std::string_view> {1158, "Open file(s)"},
    std::pair<int, std::string_view> {1159, "Open folder"},
    std::pair<int, std::string_view> {1160, "Parameters"},
    std::pair<int, std::string_view> {1161, "BSF"},
    std::pair<int, std::string_view> {1163, "Apply to"},
    std::pair<int, std::string_view> {1164, "All files"},
    std::pair<int, std::string_view> {1165, "Current file"},
    std::pair<int, std::string_view> {1166, "Convert"},
    std::pair<int, std::string_view> {1167, "View"},
    std::pair<int, std::string_view> {1168, "Current"},
    std::pair<int, std::string_view> {1169, "Insert in DjVu"},
    std::pair<int, std::string_view> {1170, "Options"},
    std::pair<int, std::string_view> {1171, "Help"},
    std::pair<int, std::string_view> {1172, "Source"},
    std::pair<int, std::string_view> {1173, "Dest"},
    std::pair<int, std::string_view> {1174, "KB"},
    std::pair<int, std::string_view> {1182, "Main"},
    std::pair<int, std::string_view> {1183, "Open DjVu-file after converting"},
    std::pair<int, std::string_view> {1184, "Open DjVu-file after inserting"},
    std::pair<int, std::string_view> {1185, "Output to Desktop"},
    std::pair<int, std::string_view> {1186, "Output file suffix:"},
    std::pair<int, std::string_view> {1187, "Custom Filename"},
    std::pair<int, std::string_view> {1189, "Cancel"},
    std::pair<int, std::string_view> {1190, "Processed pages:"},
    std::pair<int, std::string_view> {1191, "of"},
    std::pair<int, std::string_view> {1192, "Conversion failed."},
    std::pair<int, std::string_view> {1193, "Conversion stopped."},
    std::pair<int, std::string_view> {1194, "Conversion successfully ended."},
    std::pair<int, std::string_view> {1195, "Progress"},
    std::pair<int, std::string_view> {1196, "Processing is in progress..."},
    std::pair<int, std::string_view> {1198, "Background subscans"},
    std::pair<int, std::string_view> {1199, "No DjVu file is chosen or wrong DjVu filename."},
    std::pair<int, std::string_view> {1200, "Output DjVu file has wrong filename."},
    std::pair<int, std::string_view> {1201, "No DjVu pics are yet created."},
    std::pair<int, std::string_view> {1202, "Insertion failed."},
    std::pair<int, std::string_view> {1203, "Insertion successfully finished."},
    std::pair<int, std::string_view> {1204,
        "Processing successfully finished.\n"
        "But no DjVu viewer is installed on your computer."},
    std::pair<int, std::string_view> {1206, "Input target DjVu file is not found."},
    std::pair<int, std::string_view> {1214, "The background filename addon field is empty."},
    std::pair<int, std::string_view> {1215, "The background filename addon is a digit - not a string."},
    std::pair<int, std::string_view> {1217, "Background quality"},
    std::pair<int, std::string_view> {1218, "Remove the file"},
    std::pair<int, std::string_view> {1219, "from the list?"},
    std::pair<int, std::string_view> {1222, "Error on the file"},
    std::pair<int, std::string_view> {1223, "Only FIT_BITMAP images are supported."},
    std::pair<int, std::string_view> {1224, "Only 24-bit color or 8-bit greyscale images are supported."},
    std::pair<int, std::string_view> {1225, "Raster files"},
    std::pair<int, std::string_view> {1226, "files"},
    std::pair<int, std::string_view> {1227, "Filename"},
    std::pair<int, std::string_view> {1228, "#"},
    std::pair<int, std::string_view> {1229, "The value is not numeric."},
    std::pair<int, std::string_view> {1230, "Recognize Scan Tailor filenames"},
    std::pair<int, std::string_view> {1231, "The sizes of the illustration"},
    std::pair<int, std::string_view> {1232, "do not correlate with the sizes"},
    std::pair<int, std::string_view> {1233, "of the corresponding pasted-on DjVu-page."},
    std::pair<int, std::string_view> {1234, "Processing aborted."},
    std::pair<int, std::string_view> {1235, "Insertion"},
    std::pair<int, std::string_view> {1236, "Insertion is in progress..."},
    std::pair<int, std::string_view> {1237, "Insertion stopped."},
    std::pair<int, std::string_view> {1238, "The number of the illustration"},
    std::pair<int, std::string_view> {1239, "which is not within the pages range (1-"},
    std::pair<int, std::string_view> {1240, "of the pasted-on DjVu-file."},
    std::pair<int, std::string_view> {1241, "is"},
    std::pair<int, std::string_view> {2000, "The path or one of its names is too long."},
    std::pair<int, std::string_view> {2100, "Interface language:"},
    std::pair<int, std::string_view> {2200, "Fit pics to pages"},
    std::pair<int, std::string_view> {2201, "The shape of the illustration"},
    std::pair<int, std::string_view> {2202, "differs from the shape of its page"},
    std::pair<int, std::string_view> {2203, "by more than 2 %: it is not stretched to fit the page."},
    std::pair<int, std::string_view> {2250, "The scan is %1 pixels, its pic %2, the page %3."},
    std::pair<int, std::string_view> {2251, "The pic is %1 pixels, the page %2."},
    std::pair<int, std::string_view> {2252, "Pics that fit this page: %1. A scan of the page's size fits at any BSF."},
    std::pair<int, std::string_view> {2253, "factor"},
    std::pair<int, std::string_view> {
        2254, "The name \"%1\" holds no page number: type the number into the \"#\" cell of its row."},
    std::pair<int, std::string_view> {
        2255, "The document has %1 pages: type a number from 1 to %1 into the \"#\" cell of the row."},
    std::pair<int, std::string_view> {2300, "Another Quillory run is using %1. Try again when it has ended."},
    std::pair<int, std::string_view> {2301, "Quillory cannot lock %1: %2."},
    std::pair<int, std::string_view> {2400, "Encode with the pages' masks"},
    std::pair<int, std::string_view> {
        2401, "The pics are encoded without the pages' masks: no book is chosen (Source)."},
    std::pair<int, std::string_view> {
        2402, "The pics are encoded without the pages' masks: \"%1\" is not a DjVu document."},
    std::pair<int, std::string_view> {
        2403, "The pics are encoded without the pages' masks: the book \"%1\" cannot be read (%2)."},
    std::pair<int, std::string_view> {
        2404, "\"%1\" is encoded without a mask: the book has no page %2 (it has %3 pages)."},
    std::pair<int, std::string_view> {2405,
        "\"%1\" is encoded without a mask: its pic (%2) is not page %3 (%4) reduced by a whole factor from 1 to "
        "12."},
    std::pair<int, std::string_view> {2406, "\"%1\" is encoded without a mask: page %2 of the book has none."},
    std::pair<int, std::string_view> {
        2407, "\"%1\" is encoded without a mask: the mask of page %2 cannot be read (%3)."},
    std::pair<int, std::string_view> {2408, "\"%1\" is encoded without a mask: %2"},
    std::pair<int, std::string_view> {2409,
        "The pic \"%1\" was encoded with the mask of another page or book (or of the book before it changed): it "
        "does not fit page %2 of \"%3\". Convert it again with this book as Source."},
    std::pair<int, std::string_view> {2500, "%1 of the %2 pics are in \"%3\"."},
    std::pair<int, std::string_view> {2501, "The older output \"%1\" is kept as it was."},
    std::pair<int, std::string_view> {2502,
        "The work folder %1 cannot be emptied, so the run does not start. Close what uses its files, or remove "
        "them, and try again."},
    std::pair<int, std::string_view> {2550,
        "The header of \"%1\" says it is %2 x %3 pixels, more than its %4 bytes of data can hold. The file is "
        "damaged or forged; it is not decoded."},
    std::pair<int, std::string_view> {2551,
        "\"%1\" is %2 x %3 pixels: encoding it needs about %5 MiB of memory, but only %6 MiB are available. "
        "Reduce the image or close other programs."},
    std::pair<int, std::string_view> {
        2552, "\"%1\" lies inside Quillory's work folder %2, which every run empties. Move it out of there first."},
    std::pair<int, std::string_view> {2553,
        "Quillory cannot write its settings in %1 and uses the defaults until it ends. XDG_CONFIG_HOME and "
        "XDG_CACHE_HOME move its folders."},
    std::pair<int, std::string_view> {2555,
        "Quillory cannot make its folders %1 and %2. Set XDG_CONFIG_HOME and XDG_CACHE_HOME to folders you can "
        "write."},
    std::pair<int, std::string_view> {2556,
        "The work folder %1 has %2 MiB free, but splitting \"%3\" and rebuilding its pages needs about %4 MiB. "
        "Free some space there and try again."},
    std::pair<int, std::string_view> {
        2600, "The file %1 is not a pic: it has no INFO chunk, which gives a page its size."},
    std::pair<int, std::string_view> {2601,
        "The page number %2 of %1 is not among the document's %3 pages: its pic is encoded as it is, not fitted to a "
        "page."},
    std::pair<int, std::string_view> {2602, "The scan %1 has %2 frames: only the first is encoded into its pic."},
    std::pair<int, std::string_view> {2663, "The thumbnails file \"%1\" of the split target cannot be renewed."},
    std::pair<int, std::string_view> {2664, "The split of the DjVu file \"%1\" holds %2 pages, its structure dump %3."},
    std::pair<int, std::string_view> {2700, "Close"},
    std::pair<int, std::string_view> {2701, "Nothing was written: no page was rebuilt."},
    std::pair<int, std::string_view> {2702, "The output file \"%1\" is a folder; choose a file name for the output."},
    std::pair<int, std::string_view> {2703, "The folder \"%1\" of the output file does not exist."},
    std::pair<int, std::string_view> {2704, "The folder \"%1\" of the output file cannot be written."},
    std::pair<int, std::string_view> {2705,
        "The output file \"%1\" is the target or one of its files; the target is never replaced. Choose another "
        "output file."},
    std::pair<int, std::string_view> {2706, "The output file \"%1\" cannot be written: %2."},
    std::pair<int, std::string_view> {2707, "The DjVu file \"%1\" cannot be read by DjVuLibre: %2"},
    std::pair<int, std::string_view> {2708, "Fit pics to pages needs the DjVu book in Source: %1"},
    std::pair<int, std::string_view> {2709, "The structure dump \"%1\" of the DjVu file \"%2\" was not written."},
    std::pair<int, std::string_view> {2710,
        "The DjVu file \"%1\" names a component \"%2\" that is not a plain file name of its own; it is not split."},
    std::pair<int, std::string_view> {
        2711, "The DjVu file \"%1\" saves its component \"%2\" as \"%3\"; it is not split."},
    std::pair<int, std::string_view> {
        2712, "The structure dump of the DjVu file \"%1\" does not agree with its directory; it is not split."},
    std::pair<int, std::string_view> {2713,
        "The structure dump of the DjVu file \"%1\" shows a chunk \"%2\" whose ID is not 1 to 4 letters or digits; it "
        "is not split."},
    std::pair<int, std::string_view> {2714, "The file is empty."},
    std::pair<int, std::string_view> {2715, "Not a DjVu file: it does not begin with a FORM chunk."},
    std::pair<int, std::string_view> {2716, "The page file \"%1\" of the DjVu file \"%2\" is not a file beside it."},
    std::pair<int, std::string_view> {2717, "The page file \"%1\" is not found in the split target."},
    std::pair<int, std::string_view> {2718,
        "The page file name \"%1\" is ambiguous: the split target holds several files of that name in different "
        "letter case."},
    std::pair<int, std::string_view> {2719,
        "Page %1 of the DjVu file \"%2\" holds more than one \"%3\" chunk; it cannot be rebuilt without joining "
        "them, so it is left as it is."},
    std::pair<int, std::string_view> {2720, "The rebuilt page file \"%1\" cannot be shown by DjVuLibre: %2"},
    std::pair<int, std::string_view> {2850, "Align scans to their pages"},
    std::pair<int, std::string_view> {
        2851, "The scan \"%1\" does not match page %2: the match's confidence is %3, below %4."},
    std::pair<int, std::string_view> {
        2852, "Continue: its pic is made as it is, not aligned. Stop: the conversion stops here."},
    std::pair<int, std::string_view> {2853, "Continue"},
    std::pair<int, std::string_view> {2854, "Stop"},
    std::pair<int, std::string_view> {2855, "Fix its page number, or convert that scan without --align."},
    std::pair<int, std::string_view> {2856, "The scans are not aligned: no book is chosen (Source)."},
    std::pair<int, std::string_view> {2857, "The scans are not aligned: \"%1\" is not a DjVu document."},
    std::pair<int, std::string_view> {2858, "The scans are not aligned: the book \"%1\" cannot be read (%2)."},
    std::pair<int, std::string_view> {2859, "\"%1\" is not aligned: the book has no page %2 (it has %3 pages)."},
    std::pair<int, std::string_view> {2860, "\"%1\" is not aligned: page %2 of the book has no mask to align it to."},
    std::pair<int, std::string_view> {2861, "\"%1\" is not aligned: the mask of page %2 cannot be read (%3)."},
    std::pair<int, std::string_view> {2862,
        "It may be a scan of another page (check its page number), or the page may have too little text to match."},
    std::pair<int, std::string_view> {3100, "\"%1\" is not aligned: page %2 has no text to align it to."},
    std::pair<int, std::string_view> {
        3101, "These scans do not match their pages (a match needs a confidence of %1 or more):"},
    std::pair<int, std::string_view> {3102, "\"%1\": page %2, confidence %3"},
    std::pair<int, std::string_view> {
        3103, "Each may be a scan of another page (check its page number), or a scan too unlike its page to match."},
    std::pair<int, std::string_view> {3104,
        "Encode these scans unaligned: their pics are made from the scans as they are. Leave them out: they get no "
        "pics."},
    std::pair<int, std::string_view> {3105, "Encode these scans unaligned"},
    std::pair<int, std::string_view> {3106, "Leave them out"},
    std::pair<int, std::string_view> {3107,
        "Their pics are not made. Fix their page numbers, or convert them without alignment: --unaligned FILE for "
        "each."},
    std::pair<int, std::string_view> {3108,
        "\"%1\" is not aligned: page %2 has too little text for a match (%3 % of the page, less than %4 %; the "
        "match's confidence is %5). Its pic is made as the scan is."},
    std::pair<int, std::string_view> {3250, "%1, page %2: %3"},
    std::pair<int, std::string_view> {3251, "%1: %2"},
    std::pair<int, std::string_view> {3252, "Warnings: %1 (listed below)."},
    std::pair<int, std::string_view> {3253, "Pics made: %1 of %2."},
    std::pair<int, std::string_view> {3254, "Aligning the scans to their pages..."},
    std::pair<int, std::string_view> {3255, "Splitting the book into pages..."},
    std::pair<int, std::string_view> {3256, "Stop the run and close?"},
    std::pair<int, std::string_view> {
        3257, "Stop: the run ends as Cancel ends it, then Quillory closes. Continue: the run goes on."},
    std::pair<int, std::string_view> {3258, "Continue"},
    std::pair<int, std::string_view> {3259, "Stop"},
    std::pair<int, std::string_view> {3260,
        "More than %1 scans lie beyond the book's last page (%2): is the book in Source the right one? Cancel "
        "stops the run."},
    std::pair<int, std::string_view> {3350,
        "The pic \"%1\" of \"%2\" was made for page %3, but its row now names page %4, where it does not fit. "
        "Convert \"%2\" again for page %4, then insert."},
    std::pair<int, std::string_view> {3351, "Replace \"%1\"?"},
    std::pair<int, std::string_view> {3352,
        "This output file exists already. Replace: the insertion writes the new output in its place. Cancel: "
        "nothing is written. (The option \"Ask before replacing an output\" in Options turns this question off.)"},
    std::pair<int, std::string_view> {3353, "Replace"},
    std::pair<int, std::string_view> {3354, "Ask before replacing an output"},
    std::pair<int, std::string_view> {3355,
        "The output file \"%1\" exists already and is left as it is (--no-clobber). Remove it or name another "
        "output, then insert."},
    std::pair<int, std::string_view> {3450, "Help file not found!"},
    std::pair<int, std::string_view> {3451, "The help page \"%1\" is missing: install Quillory again."},
    std::pair<int, std::string_view> {3452,
        "No web browser is set up on this computer to show the help. Open this page in a web browser, or set a "
        "default web browser in the desktop's settings:"},
    std::pair<int, std::string_view> {3453, "Console utility is not launched."},
    std::pair<int, std::string_view> {
        3454, "The tool \"%1\" cannot be started from \"%2\". Install Quillory again, or make that file executable."},
    std::pair<int, std::string_view> {3455, "The DjVu tool \"%1\" failed on \"%2\" with exit status %3."},
    std::pair<int, std::string_view> {3456, "The DjVu tool \"%1\" was ended by %3 while working on \"%2\"."},
    std::pair<int, std::string_view> {
        3457, "The DjVu tool \"%1\" ended on \"%2\" without an exit status that could be read."},
    std::pair<int, std::string_view> {3458, "%1 said: \"%2\""},
    std::pair<int, std::string_view> {3459, "The system may have run out of memory."},
    std::pair<int, std::string_view> {3460, "%1 was ended by %2."},
    std::pair<int, std::string_view> {3461, "The file \"%1\" is not found."},
    std::pair<int, std::string_view> {
        3462, "Convert the scans again (Convert, or Current for the selected one): their pics are made anew."},
    std::pair<int, std::string_view> {3463, "Choose the book again with Source."},
    std::pair<int, std::string_view> {
        3464, "Or turn on \"%1\" in Options and convert again: each pic is then made at its page's size."},
    std::pair<int, std::string_view> {3465, "Choose the DjVu book to paste into with Source."},
    std::pair<int, std::string_view> {3466, "Choose the output file with Dest."},
    std::pair<int, std::string_view> {3467, "Convert the scans first (Convert), then insert."},
    std::pair<int, std::string_view> {3468, "Add files to the list"},
    std::pair<int, std::string_view> {3469, "Remove the selected file from the list"},
    std::pair<int, std::string_view> {
        3470, "Clear the selected file's own parameters: it takes those of all files again"},
    std::pair<int, std::string_view> {3471, "The folder is existent: %1"},
    std::pair<int, std::string_view> {3472, "Can't create folder %1"},
    std::pair<int, std::string_view> {3473, "The disk that holds \"%1\" is full (%2 KiB free)."},
    std::pair<int, std::string_view> {3600,
        "The work folder %1 holds files that Quillory did not make, so the run does not start and nothing is "
        "deleted: %2. Move them elsewhere and try again."},
    std::pair<int, std::string_view> {3650,
        "The output file \"%1\" leads to the device \"%2\", not a regular file; it is never written over. Choose "
        "another output file."},
    std::pair<int, std::string_view> {3651,
        "The output file \"%1\" leads to the FIFO (named pipe) \"%2\", not a regular file; it is never written "
        "over. Choose another output file."},
    std::pair<int, std::string_view> {3652,
        "The output file \"%1\" leads to the socket \"%2\", not a regular file; it is never written over. Choose "
        "another output file."},
    std::pair<int, std::string_view> {3653,
        "The output file \"%1\" is a link that leads to no file (a loop, or too many links: \"%2\"). Choose "
        "another output file."},
    std::pair<int, std::string_view> {
        3750, "Quillory cannot write its work folders in %1 and keeps them in %2. XDG_CACHE_HOME moves them."},
    std::pair<int, std::string_view> {4000, "The thumbnails \"%1\" of the book cannot be renewed."},
    std::pair<int, std::string_view> {4001, "The rebuilt page %1 cannot be shown by DjVuLibre: %2"},
    std::pair<int, std::string_view> {4150,
        "The pic \"%1\" cannot be shown: djvm cannot open its name, and no copy of it under a plain name could be "
        "made in \"%2\": %3."},
    std::pair<int, std::string_view> {4200, "Making the page as it will be in the book..."},
    std::pair<int, std::string_view> {4250, "Find pages"},
    std::pair<int, std::string_view> {
        4251, "Find pages looks for each scan's page in the book: choose the book's DjVu file with Source first."},
    std::pair<int, std::string_view> {4252, "Finding pages"},
    std::pair<int, std::string_view> {4253, "The scans are compared with every page of the book..."},
    std::pair<int, std::string_view> {4254, "Scans matched:"},
    std::pair<int, std::string_view> {4255, "Pages found: %1 of %2."},
    std::pair<int, std::string_view> {4256, "Finding the pages was stopped; the list is as it was."},
    std::pair<int, std::string_view> {4257, "Finding the pages failed."},
    std::pair<int, std::string_view> {4258, "%1: %2"},
    std::pair<int, std::string_view> {4259, "the image cannot be read"},
    std::pair<int, std::string_view> {4260, "ambiguous: pages %1 and %2 both fit (confidence %3 and %4)"},
    std::pair<int, std::string_view> {4261, "not found: no page with text fits"},
    std::pair<int, std::string_view> {4262, "not found: the best page, %1, fits with confidence %2, below %3"},
    std::pair<int, std::string_view> {4263,
        "not found: the best page, %1, fits with confidence %2, less than %3 times the runner-up's (page %4, %5)"},
    std::pair<int, std::string_view> {4264, "Find the pages of scans without page numbers"},
};

// BuiltinText looks the numbers up by binary search.
static_assert(std::is_sorted(
    kBuiltinTexts.begin(), kBuiltinTexts.end(), [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

// The view points into a string literal, so it stays valid for the whole run and the caller need
// not copy it. Nothing is filled in here: a caller that uses text 2255 gets both of its %1 markers
// and must replace each, and in text 3456 marker %3 comes before %2, so the markers go by number
// and not by position. A percent sign can also be plain text, as in "2 %" of text 2203. Equal
// wording under two numbers, such as "Continue" under 2853 and 3258, is two separate entries:
// changing one leaves the other as it was.
std::string_view BuiltinText(int number)
{
    // Finds the first entry whose number is not below the one asked for, which need not be the
    // number itself: 1025 is not in the table, so the search for it stops at 1026. The comparison
    // takes an entry on the left and a bare number on the right, as lower_bound calls it, and it
    // must order the entries just as the assertion above does. That assertion lets equal
    // neighbours pass; if a number were entered twice, the search would stop at the first of the
    // two and the second would never be returned.
    const auto* found = std::lower_bound(
        kBuiltinTexts.begin(), kBuiltinTexts.end(), number, [](const auto& entry, int n) { return entry.first < n; });
    // Both tests are needed, in this order. A number above the last entry, such as 5000, gives the
    // end position, which must not be read; the first test catches it before the second looks at
    // the entry. A number in a gap or below the first entry gives a neighbour, as 5 gives entry
    // 102, and the second test rejects it. The result is then an empty view whose data pointer is
    // null, so it may be copied into a std::string but not passed on as a C string. No entry in
    // the table is empty, so an empty result means an unknown number.
    if (found == kBuiltinTexts.end() || found->first != number)
        return {};
    // Here the number matched exactly: 1026 gives "eng.htm". The view covers the whole text,
    // including the line break inside text 1204 and the pieces of a literal written over several
    // source lines, which the compiler joins without adding a blank; each piece must therefore
    // carry its own blank at the join.
    return found->second;
}

}  // namespace quillory
