#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "journal/draw_journal.h"

namespace components {

/// A window's journal as a table model. Every change of the journal goes
/// through here, so the table that shows it learns of each one, and so the
/// model knows whether the journal holds rows that no file has: any row
/// added, edited or imported since it was last saved or opened.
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
    std::optional<journal::FileError> save(const QString &path);
    /// Replaces the journal by rows that no file holds, such as a recovery
    /// copy: they count as unsaved changes.
    void restore(journal::DrawJournal &&rows);

    /// Whether rows were added, edited or imported since the journal was
    /// last saved or opened. The configured columns alone are no change.
    bool hasUnsavedChanges() const { return m_unsaved; }
    /// Counts every change; two equal revisions mean the same contents.
    quint64 revision() const { return m_revision; }

    /// The designed width of a column, in pixels.
    int columnWidth(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    /// The journal changed and now has unsaved changes.
    void edited();
    /// The journal now matches a file: it was saved or opened.
    void stored();

private:
    void changed();

    journal::DrawJournal m_journal;
    bool m_unsaved = false;
    quint64 m_revision = 0;
};

} // namespace components
