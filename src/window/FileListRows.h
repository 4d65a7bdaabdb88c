#pragma once

#include "app/MainWindowState.h"
#include "settings/SettingsStore.h"

#include <functional>
#include <string>

namespace quillory {

// The rules of the file list control's rows, asked at every paint and edit; nothing is cached.

// How row `row` is drawn: the name cell's text and whether the row is bold (own parameters in force), the
// file's whole path for its tooltip, and why Find pages found no page for it (the row is then marked).
struct RowLook {
    std::string text;
    bool bold = false;
    std::string path;
    std::string note = {};
};

// The drawing text of row `row`: its label from the list entry's name, then the mark "1" (own parameters
// in force) or "0". Empty when there is no such entry.
std::string DrawingText(const MainWindowState& state, int row);
// The drawing text split: the mark is its last character, the text the rest.
RowLook RowLookOf(const std::string& drawingText);
RowLook RowLookOf(const MainWindowState& state, int row);

// The widths of the columns "Filename" and "#" in a list whose client area is `clientWidth` pixels wide, when
// the widest page number (or the caption "#") needs `numberWidth`: "#" gets what it needs, up to half the
// client area, and "Filename" the rest, so that "#" ends at the client area's edge.
struct ColumnWidths {
    int name = 0;
    int number = 0;
};
ColumnWidths ListColumnWidths(int clientWidth, int numberWidth);

// The drawn width of a text in the font of the row.
using TextMeasure = std::function<int(const std::string&)>;
// `FitText`: `text` when it fits in `width`; otherwise its beginning and its end with an ellipsis between,
// as many characters as fit. A row label's number ("12.  ") stays whole while a character of the name fits
// after it; the name keeps its page digits (the last digits before its first dot) and its extension (from the
// last dot), losing first what lies between them, then its start; a name without digits, or too long for
// that, keeps up to three characters of its start, then its extension. So a row shows its number, the page and
// the kind of file.
std::string FitText(const std::string& text, int width, const TextMeasure& measure);

// What the end of a cell edit does with the typed text.
enum class CellEdit {
    Ignored,  // empty, cancelled or a negative number: nothing changes
    NotNumeric,  // a character other than a digit: the message STRING_NON_NUMERIC, nothing changes
    Accepted,  // digits only: the "#" cell takes the text as typed, the row is deselected
};
CellEdit CellEditOf(const std::string& text);
// The end of an edit of row `row`, cell `column` (0 the name, 1 "#"), with the text the box held (empty when
// cancelled). The name cell never takes the text; an accepted edit of it only deselects the row. An accepted "#"
// updates the action buttons: Insert in DjVu waits while a pic belongs to another page than its row's.
CellEdit OnEndCellEdit(MainWindowState& state, int row, int column, const std::string& text);

}  // namespace quillory
