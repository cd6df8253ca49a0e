#include "windows/draw_import_preview.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/draw_archive.h"
#include "components/text_codec.h"
#include "windows/analysis_common.h"

namespace windows {
namespace {

constexpr QSize kSize = {720, 480};
// A line of a hostile file may be megabytes long; the preview shows its start.
constexpr std::size_t kShownLineBytes = 200;

enum Column { Line, Reason, Text, kColumns };

/// The skipped lines of a reading, read straight from it: an archive may
/// skip a million lines, and a view of a model shows them without copies.
class SkippedLinesModel : public QAbstractTableModel
{
public:
    SkippedLinesModel(const analysis::ArchiveReading &reading, QObject *parent)
        : QAbstractTableModel(parent)
        , m_reading(reading)
    { }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_reading.skipped.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        const analysis::SkippedLine &line = m_reading.skipped[row];
        switch (index.column()) {
        case Line:
            return QString::number(line.line);
        case Reason:
            return line.explanation;
        default:
            return skippedLineText(m_reading, row);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const captions[kColumns] = {"Строка", "Причина", "Текст строки"};
        return QString::fromUtf8(captions[section]);
    }

private:
    const analysis::ArchiveReading &m_reading;
};

QString encodingName(analysis::Encoding encoding)
{
    switch (encoding) {
    case analysis::Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case analysis::Encoding::Utf8WithBom:
        return QStringLiteral("UTF-8 с BOM");
    case analysis::Encoding::Windows1251:
        return QStringLiteral("Windows-1251");
    }
    return {};
}

QString summaryText(const analysis::ArchiveReading &reading, const QString &fileName)
{
    QString text = QStringLiteral("Файл «%1» (%2): строк %3.\n")
                       .arg(fileName, encodingName(reading.encoding))
                       .arg(reading.lines);
    const analysis::ArchiveDraw &first = reading.draws.front();
    const analysis::ArchiveDraw &last = reading.draws.back();
    text += QStringLiteral("Прочитано тиражей: %1, с № %2 по № %3. В журнал будет добавлено "
                           "строк: %4, по две на тираж, от старого к новому.\n")
                .arg(reading.draws.size())
                .arg(QString::fromStdString(first.drawNumber),
                    QString::fromStdString(last.drawNumber))
                .arg(2 * reading.draws.size());
    if (reading.headerLines > 0)
        text += QStringLiteral("Строк заголовка: %1.\n").arg(reading.headerLines);
    text += reading.skipped.empty()
        ? QStringLiteral("Пропущенных строк нет.")
        : QStringLiteral("Пропущено строк: %1 (они не будут добавлены):")
              .arg(reading.skipped.size());
    return text;
}

} // namespace

QString skippedLineText(const analysis::ArchiveReading &reading, std::size_t index)
{
    const std::string_view text
        = std::string_view(reading.skipped[index].text).substr(0, kShownLineBytes);
    if (reading.encoding == analysis::Encoding::Windows1251)
        return components::fromWin1251(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

DrawImportPreview::DrawImportPreview(
    const analysis::ArchiveReading &reading, const QString &fileName, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Импорт тиражей"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::WindowModal);
    resize(kSize);

    m_summary = new QLabel(summaryText(reading, fileName), this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(QStringLiteral("Что будет добавлено"));

    m_skipped = new QTableView(this);
    m_skipped->setObjectName(QStringLiteral("skippedLines"));
    m_skipped->setAccessibleName(QStringLiteral("Пропущенные строки"));
    m_skipped->setModel(new SkippedLinesModel(reading, m_skipped));
    m_skipped->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_skipped->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_skipped->verticalHeader()->hide();
    compactRows(m_skipped);
    m_skipped->horizontalHeader()->setStretchLastSection(true);
    m_skipped->setColumnWidth(Line, 70);
    m_skipped->setColumnWidth(Reason, 260);
    m_skipped->setVisible(!reading.skipped.empty());

    auto *buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("Добавить в журнал"), QDialogButtonBox::AcceptRole);
    m_add->setAccessibleName(QStringLiteral("Добавить прочитанные тиражи в журнал"));
    m_add->setDefault(true);
    m_cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    m_cancel->setAccessibleName(QStringLiteral("Ничего не добавлять"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_skipped, 1);
    if (reading.skipped.empty())
        layout->addStretch();
    layout->addWidget(buttons);
}

DrawImportPreview::~DrawImportPreview() = default;

} // namespace windows
