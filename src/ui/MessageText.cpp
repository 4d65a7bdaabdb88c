/*
 * Escapes first: fromStdString would lose the bytes that are not UTF-8.
 */
#include "ui/MessageText.h"

#include "djvu/ComponentNames.h"

namespace quillory {

QString MessageText(const std::string& text)
{
    return QString::fromStdString(EscapedText(text));
}

}  // namespace quillory
