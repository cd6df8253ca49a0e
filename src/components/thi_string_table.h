#pragma once

#include <QTableView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QMenu;

namespace components {

class JournalModel;

/// The journal table: a report list of whole-row selection, without sorting
/// or header dragging, whose selected row is edited in place by one edit box
/// per cell.
///
/// Editing: double-click or Enter opens the editors on the selected row;
/// Enter in an editor commits and reopens them; Up and Down commit and move
/// to the row above or below; Esc discards; a left mouse press in the table
/// commits and forgets the column last edited; any other key in the table
/// commits and, if editors were open, reopens them on the row the key selects.
///
/// Beyond editing: Ctrl+C copies rows to the clipboard, and the right button,
/// the Menu key and Shift+F10 open the table's context menu, whose items the
/// window supplies.
class THIStringTable : public QTableView
{
    Q_OBJECT

public:
    explicit THIStringTable(QWidget *parent = nullptr);

    /// The journal the table shows. A table that is not on screen takes it up
    /// when it is first shown: attaching a view to its model costs as much as
    /// building the rest of a window.
    void setJournal(JournalModel *journal);
    JournalModel *journal() const { return m_journal; }

    /// The selected row, or -1.
    int selectedRow() const;

    bool isEditing() const { return !m_editors.empty(); }
    /// The open editors, one per column in column order.
    const std::vector<QLineEdit *> &editors() const { return m_editors; }
    /// The column (from 1) whose editor had the focus when editing last
    /// ended; 0 for none.
    int rememberedColumn() const { return m_rememberedColumn; }

    /// Commits open editors, then opens new ones on the selected row.
    void openEditors();
    /// Writes every editor's text into the selected row and closes them.
    void commitEditors();
    /// Closes the editors without writing.
    void discardEditors();

    /// The selected row, or every row when none is selected, as lines of
    /// TAB-separated cells: what a spreadsheet pastes as cells.
    QString rowsText() const;
    /// Puts rowsText() on the clipboard.
    void copyRows();

    /// Fills the context menu when it is first asked for: most tables are
    /// never right-clicked, so their menus are not built at start-up.
    void setContextMenuFiller(std::function<void(QMenu &)> filler);
    /// The context menu, built on the first call; nullptr without a filler.
    QMenu *contextMenu();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attachJournal();
    void open(std::optional<int> pointerX);
    void close(bool write);
    void placeEditors();
    void moveSelection(int delta);
    void applyColumnWidths();
    void popUpContextMenu(const QPoint &globalPosition);

    JournalModel *m_journal = nullptr;
    std::vector<QLineEdit *> m_editors;
    int m_editorRow = -1;
    int m_rememberedColumn = 0;
    bool m_attachPending = false;
    std::function<void(QMenu &)> m_fillContextMenu;
    QMenu *m_contextMenu = nullptr;
};

} // namespace components
