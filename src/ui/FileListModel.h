#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace quillory {

// The rows of the file list: each row's stored label ("1.  name") and "#" cell text. Nothing is drawn
// from here: the delegate asks for each row's drawing text at every paint.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void Clear();
    void Append(const std::string& label, const std::string& numberText);
    void SetNumberText(int row, const std::string& text);
    int Count() const { return static_cast<int>(m_rows.size()); }
    const std::string& Label(int row) const { return m_rows.at(static_cast<std::size_t>(row)).label; }
    const std::string& NumberText(int row) const { return m_rows.at(static_cast<std::size_t>(row)).numberText; }

    void SetCaptions(const std::string& column0, const std::string& column1);
    void SetCaption(int column, const std::string& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        std::string label;
        std::string numberText;
    };
    std::vector<Row> m_rows;
    QString m_captions[2];
};

}  // namespace quillory
