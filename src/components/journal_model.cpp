#include "components/journal_model.h"

#include <utility>

#include "components/text_codec.h"

namespace components {
namespace {

// A report list shows at most the first 259 characters of a text, as the
// Windows one does: a cell or caption of a hostile file, megabytes long,
// would otherwise be laid out anew on every paint. The journal and the cell
// editors keep the whole text.
constexpr std::size_t kShownBytes = 259;

QString shown(std::string_view text)
{
    return fromWin1251(text.substr(0, kShownBytes));
}

} // namespace

JournalModel::JournalModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void JournalModel::setColumns(std::string_view definition)
{
    beginResetModel();
    m_journal.setColumns(definition);
    endResetModel();
}

void JournalModel::addRow(std::string_view rowText)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_journal.addRow(rowText);
    endInsertRows();
    changed();
}

void JournalModel::addRows(std::span<const std::string> rowTexts)
{
    if (rowTexts.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rowTexts.size()) - 1);
    for (const std::string &text : rowTexts)
        m_journal.addRow(text);
    endInsertRows();
    changed();
}

void JournalModel::addRows(journal::DrawJournal &&rows)
{
    if (rows.rowCount() == 0)
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.rowCount()) - 1);
    m_journal.appendRows(std::move(rows));
    endInsertRows();
    changed();
}

void JournalModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    const std::string bytes = toWin1251(text);
    // Writing back the text a cell already holds changes nothing.
    if (m_journal.cell(r, c) == bytes)
        return;
    m_journal.setCell(r, c, bytes);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    changed();
}

std::optional<journal::FileError> JournalModel::load(const QString &path)
{
    // Read into a fresh journal first: a file that cannot be read changes nothing.
    journal::DrawJournal loaded;
    if (auto error = journal::loadJournal(loaded, path))
        return error;
    beginResetModel();
    m_journal = std::move(loaded);
    endResetModel();
    // The journal replaced may have been as large as this one.
    journal::returnFreedMemory();
    ++m_revision;
    m_unsaved = false;
    emit stored();
    return std::nullopt;
}

std::optional<journal::FileError> JournalModel::save(const QString &path)
{
    if (auto error = journal::saveJournal(m_journal, path))
        return error;
    m_unsaved = false;
    emit stored();
    return std::nullopt;
}

void JournalModel::restore(journal::DrawJournal &&rows)
{
    beginResetModel();
    m_journal = std::move(rows);
    endResetModel();
    journal::returnFreedMemory();
    changed();
}

void JournalModel::changed()
{
    ++m_revision;
    m_unsaved = true;
    emit edited();
}

int JournalModel::columnWidth(int column) const
{
    return m_journal.column(static_cast<std::size_t>(column)).width;
}

int JournalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_journal.rowCount());
}

int JournalModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_journal.columnCount());
}

QVariant JournalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const std::string_view cell = m_journal.cell(
        static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return shown(cell);
    case Qt::EditRole:
        return fromWin1251(cell);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown(m_journal.column(static_cast<std::size_t>(section)).caption);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

} // namespace components
