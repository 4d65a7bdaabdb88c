/*
 * Supplies replacement wordings for certain numbered messages, phrased in terms of command-line
 * arguments. The replacements sit in a constant array ordered by number, which the lookup searches
 * by bisection. LanguageTable::BuiltinTextOf asks here first when its front end is the command
 * line, and takes an empty answer as the sign to use BuiltinText instead.
 */
#include "i18n/CommandLineTexts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quillory {

namespace {

// By the number of the built-in text they stand for; the placeholders are the same.
constexpr std::array kCommandLineTexts = {
    std::pair<int, std::string_view> {
        2254, "The name \"%1\" holds no page number: give it one as FILE=PAGE on the command line."},
    std::pair<int, std::string_view> {
        2255, "The document has %1 pages: give the input a page from 1 to %1 as FILE=PAGE on the command line."},
    std::pair<int, std::string_view> {
        2401, "The pics are encoded without the pages' masks: no book is given (--target BOOK)."},
    std::pair<int, std::string_view> {2409,
        "The pic \"%1\" was encoded with the mask of another page or book (or of the book before it changed): it "
        "does not fit page %2 of \"%3\". Convert it again with this book: quillory-cli convert --target BOOK."},
    std::pair<int, std::string_view> {
        2708, "Fitting the pics to their pages (--fit) needs the DjVu book of --target: %1"},
    std::pair<int, std::string_view> {2856, "The scans are not aligned: no book is given (--target BOOK)."},
    std::pair<int, std::string_view> {3260,
        "More than %1 scans lie beyond the book's last page (%2): is the book of --target the right one? Ctrl-C "
        "stops the run."},
    std::pair<int, std::string_view> {3462,
        "Convert the scans again (quillory-cli convert, with the inputs given to insert): their pics are made "
        "anew."},
    std::pair<int, std::string_view> {3463, "Give the book again with --target."},
    std::pair<int, std::string_view> {
        3464, "Or convert again with --fit (or --fit-to BOOK): each pic is then made at its page's size."},
    std::pair<int, std::string_view> {3465, "Give the DjVu book to paste into with --target."},
    std::pair<int, std::string_view> {3466, "Give the output file with --output."},
    std::pair<int, std::string_view> {
        3467, "Convert the scans first (quillory-cli convert, with the inputs given to insert), then insert."},
};

// The lookup bisects the array, so an entry added out of order could hide others from it; this
// check turns that into a build error. Equal numbers pass the check, and the lookup then returns
// the first of them.
static_assert(std::is_sorted(kCommandLineTexts.begin(), kCommandLineTexts.end(),
    [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

std::string_view CommandLineText(int number)
{
    // Stops at the first entry whose number is not below the wanted one: 2300 lands on 2401, 3467
    // on the last entry, and 9999 on end().
    const auto* found = std::lower_bound(kCommandLineTexts.begin(), kCommandLineTexts.end(), number,
        [](const auto& entry, int n) { return entry.first < n; });
    // The end test comes first because end() must not be dereferenced. The second test rejects a
    // mere neighbour, such as 2401 reached for 2300.
    if (found == kCommandLineTexts.end() || found->first != number)
        return {};
    return found->second;
}

}  // namespace quillory
