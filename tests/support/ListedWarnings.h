#pragma once

#include "ui/CProgressDialog.h"

#include <QAbstractItemView>

#include <string>
#include <vector>

namespace quillory::testing {

// The lines of the progress dialog's list of warnings, as it shows them.
inline std::vector<std::string> ListedWarnings(CProgressDialog& dialog)
{
    std::vector<std::string> lines;
    const QAbstractItemModel* model = qobject_cast<QAbstractItemView*>(&dialog.WarningList())->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines.push_back(model->index(row, 0).data().toString().toStdString());
    return lines;
}

}  // namespace quillory::testing
