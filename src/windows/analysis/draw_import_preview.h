#pragma once

#include <QDialog>

class QDialogButtonBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;

namespace analysis {
struct ArchiveComparison;
struct ArchiveReading;
} // namespace analysis

namespace windows {

/// What an archive file would add to a journal, shown before anything is
/// added, as spreadsheet programs show a text import: how many draws were
/// read, how many are new, already in the journal or at odds with it; the
/// draws themselves beside every line passed over with its number and the
/// reason; and each draw whose numbers differ from the journal's, with
/// both. "Добавить в журнал" accepts (offered only when a draw is new),
/// "Отмена" (or Esc) rejects; Ctrl+V ends it with `Pasted`, for the
/// clipboard's draws to be shown instead. The reading and the comparison
/// must outlive the preview. Its size and place are kept between runs.
class DrawImportPreview : public QDialog
{
    Q_OBJECT

public:
    /// The result of exec() after Ctrl+V.
    static constexpr int Pasted = 2;

    /// `fileName` empty: the draws came from the clipboard.
    DrawImportPreview(const analysis::ArchiveReading &reading,
        const analysis::ArchiveComparison &comparison, const QString &fileName, QWidget *parent);
    ~DrawImportPreview() override;

    QLabel *summary() const { return m_summary; }
    /// One row per draw read, oldest first: draw number, date, the numbers, what the journal has.
    QTableView *draws() const { return m_draws; }
    /// One row per skipped line: line number, reason, the line's text.
    QTableView *skippedLines() const { return m_skipped; }
    /// One row per draw at odds with the journal: draw number, the archive's line, the journal's.
    QTableView *conflicts() const { return m_conflicts; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableView *createTable(const QString &name, const QString &accessibleName);
    void createTables(
        const analysis::ArchiveReading &reading, const analysis::ArchiveComparison &comparison);
    QDialogButtonBox *createButtons(bool anyNew);

    QLabel *m_summary = nullptr;
    QTableView *m_draws = nullptr;
    QTableView *m_skipped = nullptr;
    QTableView *m_conflicts = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace windows
