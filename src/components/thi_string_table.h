#pragma once

#include <QTableView>

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QLineEdit;
class QMenu;

namespace components {

class CellEditor;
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
/// Keys an editor handles itself (modifiers, shortcuts, caret movement) stay
/// in the editor; Tab walks the editors in column order. A press of another
/// button that moves the selection commits first.
///
/// Editors stand only over the columns in view (and the one with the focus),
/// so a journal of any width opens as fast as a narrow one; a text typed in a
/// column scrolled out of view is kept until the commit.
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

    bool isEditing() const { return m_editorRow >= 0; }
    /// The row the editors stand over, or -1.
    int editorRow() const { return m_editorRow; }
    /// The editor over `column` (from 0), or nullptr while that column is out
    /// of view.
    QLineEdit *editor(int column) const;
    /// The column (from 1) whose editor had the focus when editing last
    /// ended; 0 for none.
    int rememberedColumn() const { return m_rememberedColumn; }

    /// Commits open editors, then opens new ones on the selected row.
    void openEditors();
    /// Writes every editor's text into the row they stand over and closes them.
    void commitEditors();
    /// Closes the editors without writing.
    void discardEditors();

    /// The selected row, or every row when none is selected, as lines of
    /// TAB-separated cells: what a spreadsheet pastes as cells.
    QString rowsText() const;
    /// Puts rowsText() on the clipboard.
    void copyRows();

    /// Fills the context menu when it is first asked for: most tables are
    /// never right-clicked, so their menus are not built at start-up. The
    /// hint, which says how the menu opens, is the table's tooltip: shown
    /// over empty space, and after a cell's own text over a cell.
    void setContextMenuFiller(std::function<void(QMenu &)> filler, const QString &hint = {});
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
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void attachJournal();
    void open(std::optional<int> pointerX);
    void close(bool write);
    void placeEditors();
    CellEditor *liveEditor(int column) const;
    CellEditor *editorFor(int column);
    void park(CellEditor *editor);
    QString cellText(int column) const;
    void focusEditor(int column, Qt::FocusReason reason);
    void moveSelection(int delta);
    void applyColumnWidths();
    void popUpContextMenu(const QPoint &globalPosition);

    JournalModel *m_journal = nullptr;
    std::vector<CellEditor *> m_live; // over columns, in no order
    std::vector<CellEditor *> m_spare; // hidden, for the next columns to come into view
    std::unordered_map<int, QString> m_typed; // changed texts of columns out of view
    int m_editorRow = -1;
    int m_rememberedColumn = 0;
    bool m_attachPending = false;
    std::function<void(QMenu &)> m_fillContextMenu;
    QMenu *m_contextMenu = nullptr;
};

} // namespace components
