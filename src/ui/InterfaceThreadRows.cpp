/*
 * Passes each call on the list's rows to the wrapped `m_rows` on the interface thread: changes
 * through OnInterfaceThread, questions through AnswerOnInterfaceThread, which brings the result
 * back. The lambdas capture parameters by reference and rely on the caller waiting for them. No
 * row data is kept here, and the wrapped view has to outlive this object.
 */
#include "ui/InterfaceThreadRows.h"

#include "ui/InterfaceThread.h"

namespace quillory {

void InterfaceThreadRows::ClearRows()
{
    OnInterfaceThread([&] { m_rows.ClearRows(); });
}

void InterfaceThreadRows::AddRow(const std::string& label, const std::string& numberText)
{
    OnInterfaceThread([&] { m_rows.AddRow(label, numberText); });
}

void InterfaceThreadRows::SelectRow(int row)
{
    OnInterfaceThread([&] { m_rows.SelectRow(row); });
}

int InterfaceThreadRows::GetCurrentRow() const
{
    return AnswerOnInterfaceThread([&] { return m_rows.GetCurrentRow(); });
}

int InterfaceThreadRows::GetRowCount() const
{
    // The count is true for the moment of the call. A worker that then reads row after row makes a
    // separate trip for each, and the interface thread can handle other events in between.
    return AnswerOnInterfaceThread([&] { return m_rows.GetRowCount(); });
}

std::string InterfaceThreadRows::GetNumberText(int row) const
{
    return AnswerOnInterfaceThread([&] { return m_rows.GetNumberText(row); });
}

void InterfaceThreadRows::SetNumberText(int row, const std::string& text)
{
    OnInterfaceThread([&] { m_rows.SetNumberText(row, text); });
}

void InterfaceThreadRows::Deselect(int row)
{
    OnInterfaceThread([&] { m_rows.Deselect(row); });
}

void InterfaceThreadRows::RedrawRow(int row)
{
    OnInterfaceThread([&] { m_rows.RedrawRow(row); });
}

void InterfaceThreadRows::RedrawAll()
{
    OnInterfaceThread([&] { m_rows.RedrawAll(); });
}

bool InterfaceThreadRows::HasColumns() const
{
    return AnswerOnInterfaceThread([&] { return m_rows.HasColumns(); });
}

void InterfaceThreadRows::CreateColumns(const std::string& caption0, const std::string& caption1)
{
    OnInterfaceThread([&] { m_rows.CreateColumns(caption0, caption1); });
}

void InterfaceThreadRows::SetColumnCaption(int column, const std::string& text)
{
    OnInterfaceThread([&] { m_rows.SetColumnCaption(column, text); });
}

}  // namespace quillory
