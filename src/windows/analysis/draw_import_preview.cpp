#include "windows/draw_import_preview.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "analysis/archive_comparison.h"
#include "analysis/draw_archive.h"
#include "components/user_settings.h"
#include "windows/analysis_common.h"
#include "windows/draw_import_wording.h"

namespace windows {
namespace {

constexpr QSize kSize = {900, 560};

/// A table read straight from the reading: an archive may hold a million
/// draws, and a view of a model shows them without a copy or a widget each.
class ReadingModel : public QAbstractTableModel
{
public:
    using Cell = std::function<QString(std::size_t row, int column)>;

    ReadingModel(std::size_t rows, QStringList captions, Cell cell, QObject *parent)
        : QAbstractTableModel(parent)
        , m_rows(static_cast<int>(rows))
        , m_captions(std::move(captions))
        , m_cell(std::move(cell))
    { }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return m_cell(static_cast<std::size_t>(index.row()), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return m_captions.value(section);
    }

private:
    int m_rows;
    QStringList m_captions;
    Cell m_cell;
};

ReadingModel *drawsModel(const analysis::ArchiveReading &reading,
    const analysis::ArchiveComparison &comparison, QObject *parent)
{
    // Draw number, date, one column per position, what the journal has.
    QStringList captions {QStringLiteral("Тираж"), QStringLiteral("Дата")};
    for (int p = 1; p <= reading.positions; ++p)
        captions << QString::number(p);
    captions << QStringLiteral("В журнале");
    const int statusColumn = static_cast<int>(captions.size()) - 1;
    return new ReadingModel(
        reading.draws.size(), captions,
        [&reading, &comparison, statusColumn](std::size_t row, int column) {
            const analysis::ArchiveDraw &draw = reading.draws[row];
            if (column == 0)
                return writtenText(draw.drawNumberText());
            if (column == 1)
                return QString::fromLatin1(
                    draw.dateText().data(), static_cast<qsizetype>(draw.dateText().size()));
            if (column == statusColumn)
                return row < comparison.status.size() ? drawStatusText(comparison.status[row])
                                                      : QString();
            return writtenText(draw.numberText(static_cast<std::size_t>(column) - 2));
        },
        parent);
}

ReadingModel *skippedModel(const analysis::ArchiveReading &reading, QObject *parent)
{
    return new ReadingModel(
        reading.skipped.size(),
        {QStringLiteral("Строка"), QStringLiteral("Причина"), QStringLiteral("Текст строки")},
        [&reading](std::size_t row, int column) {
            const analysis::SkippedLine &line = reading.skipped[row];
            if (column == 0)
                return QString::number(line.line);
            if (column == 1)
                return skipReasonText(reading, line);
            return skippedLineText(reading, row);
        },
        parent);
}

ReadingModel *conflictsModel(const analysis::ArchiveReading &reading,
    const analysis::ArchiveComparison &comparison, QObject *parent)
{
    return new ReadingModel(
        comparison.conflicts.size(),
        {QStringLiteral("Тираж"), QStringLiteral("В архиве"), QStringLiteral("В журнале")},
        [&reading, &comparison](std::size_t row, int column) {
            const analysis::DrawConflict &conflict = comparison.conflicts[row];
            if (column == 0)
                return writtenText(reading.draws[conflict.draw].drawNumberText());
            if (column == 1)
                return conflictArchiveText(reading, conflict);
            return conflictJournalText(reading, conflict);
        },
        parent);
}

/// A table under its caption, in one widget.
QWidget *captioned(const QString &caption, QTableView *table, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, box);
    label->setBuddy(table);
    layout->addWidget(label);
    layout->addWidget(table, 1);
    return box;
}

} // namespace

QTableView *DrawImportPreview::createTable(const QString &name, const QString &accessibleName)
{
    auto *table = new QTableView(this);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    compactRows(table);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void DrawImportPreview::createTables(
    const analysis::ArchiveReading &reading, const analysis::ArchiveComparison &comparison)
{
    m_draws = createTable(QStringLiteral("draws"), QStringLiteral("Прочитанные тиражи"));
    m_draws->setModel(drawsModel(reading, comparison, m_draws));
    constexpr int kNumberWidth = 34;
    m_draws->setColumnWidth(0, 70);
    m_draws->setColumnWidth(1, 80);
    m_draws->setColumnHidden(1, !reading.dates);
    for (int p = 0; p < reading.positions; ++p)
        m_draws->setColumnWidth(2 + p, kNumberWidth);

    m_skipped = createTable(QStringLiteral("skippedLines"), QStringLiteral("Пропущенные строки"));
    m_skipped->setModel(skippedModel(reading, m_skipped));
    m_skipped->setColumnWidth(0, 60);
    m_skipped->setColumnWidth(1, 200);

    m_conflicts = createTable(
        QStringLiteral("conflicts"), QStringLiteral("Тиражи, которые расходятся с журналом"));
    m_conflicts->setModel(conflictsModel(reading, comparison, m_conflicts));
    m_conflicts->setColumnWidth(0, 70);
    m_conflicts->setColumnWidth(1, 300);
}

QDialogButtonBox *DrawImportPreview::createButtons(bool anyNew)
{
    auto *buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("Добавить в журнал"), QDialogButtonBox::AcceptRole);
    m_add->setAccessibleName(QStringLiteral("Добавить новые тиражи в журнал"));
    m_add->setEnabled(anyNew);
    m_add->setDefault(anyNew);
    m_cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    m_cancel->setAccessibleName(QStringLiteral("Ничего не добавлять"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

DrawImportPreview::DrawImportPreview(const analysis::ArchiveReading &reading,
    const analysis::ArchiveComparison &comparison, const QString &fileName, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Импорт тиражей"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    resize(kSize);
    components::keepWindowGeometry(*this, QStringLiteral("import"));

    m_summary = new QLabel(importSummaryText(reading, comparison, fileName), this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(QStringLiteral("Что будет добавлено"));

    createTables(reading, comparison);

    auto *tables = new QSplitter(Qt::Horizontal, this);
    tables->addWidget(captioned(QStringLiteral("Прочитанные тиражи:"), m_draws, tables));
    QWidget *skipped = captioned(QStringLiteral("Пропущенные строки:"), m_skipped, tables);
    tables->addWidget(skipped);
    skipped->setVisible(!reading.skipped.empty());
    QWidget *conflicts = captioned(
        QStringLiteral("Расходятся с журналом (не будут добавлены):"), m_conflicts, this);
    conflicts->setVisible(!comparison.conflicts.empty());

    QDialogButtonBox *buttons = createButtons(comparison.newDraws > 0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(tables, 3);
    layout->addWidget(conflicts, 1);
    layout->addWidget(buttons);
}

DrawImportPreview::~DrawImportPreview() = default;

void DrawImportPreview::keyPressEvent(QKeyEvent *event)
{
    // Whichever table has the focus, Ctrl+V (Shift+Insert) reaches the preview.
    if (event->matches(QKeySequence::Paste)) {
        done(Pasted);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace windows
