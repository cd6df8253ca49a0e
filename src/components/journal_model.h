#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "journal/draw_journal.h"

namespace components {

/// A window's journal as a table model. Every change of the journal goes
/// through here, so the table that shows it learns of each one.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit JournalModel(QObject *parent = nullptr);

    const journal::DrawJournal &journal() const { return m_journal; }

    /// Appends the columns of a definition text (Windows-1251).
    void setColumns(std::string_view definition);
    /// Appends one row of TAB-separated cells (Windows-1251).
    void addRow(std::string_view rowText);
    /// Appends many rows at once; the table learns of them as one insertion.
    void addRows(std::span<const std::string> rowTexts);
    /// Appends the rows of a journal made beside this one, as one insertion
    /// (see DrawJournal::appendRows); leaves `rows` empty.
    void addRows(journal::DrawJournal &&rows);
    /// Replaces one cell, rows and columns counted from 0; out of range is ignored.
    void setCell(int row, int column, const QString &text);

    /// Replaces the journal by a file; a file that cannot be read leaves it
    /// as it was and says why.
    std::optional<journal::FileError> load(const QString &path);
    std::optional<journal::FileError> save(const QString &path) const;

    /// The designed width of a column, in pixels.
    int columnWidth(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    journal::DrawJournal m_journal;
};

} // namespace components
