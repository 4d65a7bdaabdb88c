#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <string>

namespace quillory {

// The lines of a run's warnings, in the order they came; each line's tooltip is the line itself.
class WarningListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void Clear();
    void Append(const std::string& line);
    int Count() const { return static_cast<int>(m_lines.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_lines;
};

}  // namespace quillory
