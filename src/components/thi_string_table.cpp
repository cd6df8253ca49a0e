#include "components/thi_string_table.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

#include "components/cell_editor.h"
#include "components/journal_model.h"
#include "components/theme_colours.h"

namespace components {
namespace {

bool liveEditorHasFocus(const std::vector<CellEditor *> &editors)
{
    return std::ranges::any_of(editors, &QWidget::hasFocus);
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

THIStringTable::THIStringTable(QWidget *parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays off, as a view starts: rows keep the order they came in.
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab walks the window's controls, not the cells.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionResized, this, &THIStringTable::placeEditors);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);

    // The selected row stays visible when the table loses the focus.
    // The active colours are the theme's, so the copy follows the theme.
    followThemeColours(this, [this] {
        QPalette palette = this->palette();
        for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
            palette.setColor(QPalette::Inactive, role,
                QApplication::palette(this).color(QPalette::Active, role));
        }
        setPalette(palette);
    });
}

void THIStringTable::setJournal(JournalModel *journal)
{
    m_journal = journal;
    m_attachPending = !isVisible();
    if (!m_attachPending)
        attachJournal();
}

void THIStringTable::attachJournal()
{
    m_attachPending = false;
    // Rows all have one height, so a journal of any length scrolls without
    // measuring its rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setModel(m_journal);
    connect(
        m_journal, &QAbstractItemModel::modelAboutToBeReset, this, &THIStringTable::discardEditors);
    connect(m_journal, &QAbstractItemModel::modelReset, this, &THIStringTable::applyColumnWidths);
    applyColumnWidths();
}

bool THIStringTable::event(QEvent *event)
{
    if (m_attachPending && event->type() == QEvent::Show)
        attachJournal();
    return QTableView::event(event);
}

bool THIStringTable::viewportEvent(QEvent *event)
{
    // The view would show only a cell's own tooltip, and nothing over empty
    // space: the one place where a new user learns of the menu.
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString cell = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        QToolTip::showText(help->globalPos(),
            cell.isEmpty() ? toolTip() : cell + QStringLiteral("\n\n") + toolTip(), viewport(),
            index.isValid() ? visualRect(index) : QRect());
        return true;
    }
    return QTableView::viewportEvent(event);
}

int THIStringTable::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void THIStringTable::openEditors()
{
    open(std::nullopt);
}

void THIStringTable::commitEditors()
{
    close(true);
}

void THIStringTable::discardEditors()
{
    close(false);
}

void THIStringTable::open(std::optional<int> pointerX)
{
    close(true);
    const int row = selectedRow();
    if (!m_journal || row < 0 || m_journal->columnCount() == 0)
        return;
    m_editorRow = row;

    // The column edited last keeps the focus; else the one under the pointer.
    const int columns = m_journal->columnCount();
    int focus = 0;
    if (m_rememberedColumn > 0 && m_rememberedColumn <= columns) {
        focus = m_rememberedColumn - 1;
    } else if (m_rememberedColumn == 0) {
        const int x = pointerX.value_or(viewport()->mapFromGlobal(QCursor::pos()).x());
        if (const int under = columnAt(x); under >= 0)
            focus = under;
    }
    placeEditors();
    focusEditor(focus, Qt::OtherFocusReason);
}

void THIStringTable::close(bool write)
{
    if (!isEditing())
        return;
    const auto focused = std::ranges::find_if(m_live, &QWidget::hasFocus);
    m_rememberedColumn = focused == m_live.end() ? 0 : (*focused)->column() + 1;
    const int row = m_editorRow;
    m_editorRow = -1;
    std::vector<CellEditor *> editors;
    editors.swap(m_live);
    std::unordered_map<int, QString> typed;
    typed.swap(m_typed);

    // The texts go into the row they were typed in, whatever is selected now;
    // a cell left as it was is not written again.
    if (write && row < m_journal->rowCount()) {
        for (const CellEditor *editor : editors)
            if (const QString text = editor->text();
                text != m_journal->data(m_journal->index(row, editor->column()), Qt::EditRole))
                m_journal->setCell(row, editor->column(), text);
        for (const auto &[column, text] : typed)
            m_journal->setCell(row, column, text);
    }

    setFocus(Qt::OtherFocusReason);
    for (CellEditor *editor : editors) {
        editor->hide();
        m_spare.push_back(editor);
    }
}

QLineEdit *THIStringTable::editor(int column) const
{
    return liveEditor(column);
}

CellEditor *THIStringTable::liveEditor(int column) const
{
    const auto found = std::ranges::find(m_live, column, &CellEditor::column);
    return found == m_live.end() ? nullptr : *found;
}

QString THIStringTable::cellText(int column) const
{
    return m_journal->data(m_journal->index(m_editorRow, column), Qt::EditRole).toString();
}

CellEditor *THIStringTable::editorFor(int column)
{
    if (CellEditor *live = liveEditor(column))
        return live;
    CellEditor *editor = nullptr;
    if (m_spare.empty()) {
        editor = new CellEditor(viewport());
        editor->setFont(font());
        editor->installEventFilter(this);
    } else {
        editor = m_spare.back();
        m_spare.pop_back();
    }
    const auto typed = m_typed.find(column);
    if (typed == m_typed.end()) {
        editor->take(column, cellText(column));
    } else {
        editor->take(column, typed->second);
        m_typed.erase(typed);
    }
    m_live.push_back(editor);
    editor->setGeometry(columnViewportPosition(column), rowViewportPosition(m_editorRow) - 1,
        columnWidth(column), rowHeight(m_editorRow) + 2);
    editor->show();
    return editor;
}

void THIStringTable::park(CellEditor *editor)
{
    if (const QString text = editor->text(); text != cellText(editor->column()))
        m_typed[editor->column()] = text;
    editor->hide();
    m_spare.push_back(editor);
}

void THIStringTable::placeEditors()
{
    if (!isEditing() || !m_journal || m_editorRow >= m_journal->rowCount())
        return;
    // The columns in view, partly shown ones included.
    const int columns = m_journal->columnCount();
    int first = columnAt(0);
    int last = columnAt(viewport()->width() - 1);
    if (first < 0) {
        first = columns;
        last = columns - 1;
    } else if (last < 0) {
        last = columns - 1;
    }

    // Editors of columns gone out of view are parked for the ones coming in;
    // the focused one stays where the user types.
    std::erase_if(m_live, [&](CellEditor *editor) {
        if ((editor->column() >= first && editor->column() <= last) || editor->hasFocus())
            return false;
        park(editor);
        return true;
    });
    for (int column = first; column <= last; ++column)
        editorFor(column);

    const int top = rowViewportPosition(m_editorRow) - 1;
    const int height = rowHeight(m_editorRow) + 2;
    for (CellEditor *editor : m_live) {
        const int column = editor->column();
        editor->setGeometry(columnViewportPosition(column), top, columnWidth(column), height);
    }
}

void THIStringTable::focusEditor(int column, Qt::FocusReason reason)
{
    scrollTo(m_journal->index(m_editorRow, column));
    editorFor(column)->setFocus(reason);
}

void THIStringTable::moveSelection(int delta)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    selectRow(std::clamp(row + delta, 0, m_journal->rowCount() - 1));
}

void THIStringTable::applyColumnWidths()
{
    if (!m_journal)
        return;
    // Columns start at the usual width and only the others are resized: one
    // resize at a time costs time squared in the number of columns, and a
    // file's header may hold a hundred thousand.
    const int usual = journal::Column {}.width;
    horizontalHeader()->setDefaultSectionSize(usual);
    for (int column = 0; column < m_journal->columnCount(); ++column)
        if (const int width = m_journal->columnWidth(column); width != columnWidth(column))
            setColumnWidth(column, width);
}

namespace {

// A cell that holds a line break, a TAB or a leading quote is quoted, its
// quotes doubled, as spreadsheets read pasted text; others go as they are.
void appendPastedCell(QString &text, const QString &cell)
{
    const bool quote = cell.startsWith(u'"') || cell.contains(u'\t') || cell.contains(u'\n')
        || cell.contains(u'\r');
    if (!quote) {
        text += cell;
        return;
    }
    text += u'"';
    text += QString(cell).replace(u'"', QStringLiteral("\"\""));
    text += u'"';
}

} // namespace

QString THIStringTable::rowsText() const
{
    QString text;
    if (!m_journal)
        return text;
    const int selected = selectedRow();
    const int first = selected < 0 ? 0 : selected;
    const int last = selected < 0 ? m_journal->rowCount() - 1 : selected;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < m_journal->columnCount(); ++column) {
            if (column > 0)
                text += u'\t';
            appendPastedCell(text, m_journal->data(m_journal->index(row, column)).toString());
        }
        text += u'\n';
    }
    return text;
}

void THIStringTable::copyRows()
{
    QGuiApplication::clipboard()->setText(rowsText());
}

void THIStringTable::setContextMenuFiller(std::function<void(QMenu &)> filler, const QString &hint)
{
    m_fillContextMenu = std::move(filler);
    setToolTip(hint);
}

QMenu *THIStringTable::contextMenu()
{
    if (!m_contextMenu && m_fillContextMenu) {
        m_contextMenu = new QMenu(this);
        m_fillContextMenu(*m_contextMenu);
    }
    return m_contextMenu;
}

void THIStringTable::popUpContextMenu(const QPoint &globalPosition)
{
    QMenu *menu = contextMenu();
    // The Menu key may arrive both as a key and as a context request.
    if (!menu || menu->isVisible() || menu->isEmpty())
        return;
    commitEditors();
    menu->popup(globalPosition);
}

void THIStringTable::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() != QContextMenuEvent::Mouse) {
        // From the keyboard the menu opens at the selected row, as lists do.
        const int row = std::max(selectedRow(), 0);
        const QRect cell = visualRect(model() ? model()->index(row, 0) : QModelIndex());
        const QPoint at = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
        popUpContextMenu(viewport()->mapToGlobal(at));
        return;
    }
    popUpContextMenu(event->globalPos());
}

void THIStringTable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        contextMenuEvent(&request);
        return;
    }
    // A key an editor left alone (a modifier, a key a line edit has no use
    // for) is still the editor's: it never commits.
    if (liveEditorHasFocus(m_live) || isModifierKey(event->key())) {
        event->ignore();
        return;
    }
    if (event == QKeySequence::Copy) {
        copyRows();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openEditors();
        return;
    case Qt::Key_Escape:
        discardEditors();
        return;
    default: {
        const bool wasEditing = isEditing();
        commitEditors();
        QTableView::keyPressEvent(event);
        if (wasEditing)
            openEditors();
    }
    }
}

void THIStringTable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        commitEditors();
        m_rememberedColumn = 0;
        QTableView::mousePressEvent(event);
        return;
    }
    // Another button selects as well; the editors then give up their row.
    QTableView::mousePressEvent(event);
    if (isEditing() && selectedRow() != m_editorRow)
        commitEditors();
}

void THIStringTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    open(event->position().toPoint().x());
}

void THIStringTable::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditors();
}

void THIStringTable::updateGeometries()
{
    QTableView::updateGeometries();
    placeEditors();
}

bool THIStringTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || std::ranges::find(m_live, watched) == m_live.end())
        return QTableView::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openEditors();
        return true;
    case Qt::Key_Up:
        commitEditors();
        moveSelection(-1);
        openEditors();
        return true;
    case Qt::Key_Down:
        commitEditors();
        moveSelection(1);
        openEditors();
        return true;
    case Qt::Key_Escape:
        discardEditors();
        return true;
    default:
        return QTableView::eventFilter(watched, event);
    }
}

bool THIStringTable::focusNextPrevChild(bool next)
{
    // The editors are one stop of the window's focus order, right after the
    // table, walked in column order.
    if (!isEditing())
        return QTableView::focusNextPrevChild(next);
    QWidget *focus = QApplication::focusWidget();
    int column = -1;
    if (focus != this) {
        const auto editor = std::ranges::find(m_live, focus);
        if (editor == m_live.end())
            return QTableView::focusNextPrevChild(next);
        column = (*editor)->column();
    }
    const int target = column + (next ? 1 : -1);
    if (target >= 0 && target < m_journal->columnCount()) {
        focusEditor(target, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (column < 0)
        return QTableView::focusNextPrevChild(next);
    // Out of the first editor back to the table; out of the last one on to
    // where Tab from the table leads, or the table when nothing else takes it.
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (next)
        QTableView::focusNextPrevChild(next);
    return true;
}

} // namespace components
