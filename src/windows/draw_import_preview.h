#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace analysis {
struct ArchiveReading;
}

namespace windows {

/// What an archive file would add to a journal, shown before anything is
/// added: how many draws were read and from which to which, and every line
/// passed over with its number and the reason. "Добавить в журнал" accepts,
/// "Отмена" (or Esc) rejects.
class DrawImportPreview : public QDialog
{
    Q_OBJECT

public:
    DrawImportPreview(
        const analysis::ArchiveReading &reading, const QString &fileName, QWidget *parent);
    ~DrawImportPreview() override;

    QLabel *summary() const { return m_summary; }
    /// One row per skipped line: line number, reason, the line's text.
    QTableView *skippedLines() const { return m_skipped; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLabel *m_summary = nullptr;
    QTableView *m_skipped = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
};

/// The text of a skipped line, decoded as its file was.
QString skippedLineText(const analysis::ArchiveReading &reading, std::size_t index);

} // namespace windows
