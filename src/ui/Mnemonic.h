#pragma once

#include <QString>

namespace quillory {

// A caption as Qt shows it on a button: its '&' doubled, and an '&' before the first `letter` (in any letter
// case), which Qt underlines and makes the access key. No access key when `letter` is empty or absent.
QString CaptionWithMnemonic(const QString& caption, const QString& letter);
// The caption again from what CaptionWithMnemonic gave.
QString CaptionWithoutMnemonic(const QString& shown);

}  // namespace quillory
