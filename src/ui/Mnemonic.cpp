/*
 * Converts between a plain caption and the text Qt draws with an access key. "Save & go" with the
 * letter "g" becomes "Save && &go", and the way back gives "Save & go" again.
 */
#include "ui/Mnemonic.h"

namespace quillory {

QString CaptionWithMnemonic(const QString& caption, const QString& letter)
{
    const qsizetype at = letter.isEmpty() ? -1 : caption.indexOf(letter, 0, Qt::CaseInsensitive);
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == at)
            shown += QLatin1Char('&');
        if (caption[i] == QLatin1Char('&'))
            shown += QLatin1Char('&');
        shown += caption[i];
    }
    return shown;
}

QString CaptionWithoutMnemonic(const QString& shown)
{
    QString caption;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // An '&' at the very end has no partner and is kept.
        if (shown[i] == QLatin1Char('&') && i + 1 < shown.size())
            ++i;  // "&&" stands for '&'; '&' and a letter for the letter
        caption += shown[i];
    }
    return caption;
}

}  // namespace quillory
