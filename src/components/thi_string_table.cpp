#include "components/thi_string_table.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

#include "components/journal_model.h"

namespace components {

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
    QPalette palette = this->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    setPalette(palette);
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
    for (int column = 0; column < m_journal->columnCount(); ++column) {
        auto *editor = new QLineEdit(viewport());
        // A line edit keeps 32767 characters by default; committing must not
        // cut a longer cell that a file brought in.
        editor->setMaxLength(std::numeric_limits<int>::max());
        editor->setFont(font());
        editor->setText(m_journal->data(m_journal->index(row, column), Qt::EditRole).toString());
        editor->installEventFilter(this);
        m_editors.push_back(editor);
    }
    placeEditors();
    for (QLineEdit *editor : m_editors)
        editor->show();

    // The column edited last keeps the focus; else the one under the pointer.
    QLineEdit *focus = m_editors.front();
    if (m_rememberedColumn > 0 && m_rememberedColumn <= static_cast<int>(m_editors.size())) {
        focus = m_editors[static_cast<std::size_t>(m_rememberedColumn - 1)];
    } else if (m_rememberedColumn == 0) {
        const int x = pointerX.value_or(viewport()->mapFromGlobal(QCursor::pos()).x());
        const auto under = std::ranges::find_if(m_editors, [x](const QLineEdit *editor) {
            return x >= editor->x() && x < editor->x() + editor->width();
        });
        if (under != m_editors.end())
            focus = *under;
    }
    focus->setFocus(Qt::OtherFocusReason);
}

void THIStringTable::close(bool write)
{
    if (m_editors.empty())
        return;
    std::vector<QLineEdit *> editors;
    editors.swap(m_editors);

    const auto focused = std::ranges::find_if(editors, &QWidget::hasFocus);
    m_rememberedColumn
        = focused == editors.end() ? 0 : static_cast<int>(focused - editors.begin()) + 1;
    const int row = selectedRow();
    if (write && row >= 0)
        for (std::size_t column = 0; column < editors.size(); ++column)
            m_journal->setCell(row, static_cast<int>(column), editors[column]->text());

    setFocus(Qt::OtherFocusReason);
    // An editor may be closing from inside its own key press.
    for (QLineEdit *editor : editors) {
        editor->removeEventFilter(this);
        editor->hide();
        editor->deleteLater();
    }
    m_editorRow = -1;
}

void THIStringTable::placeEditors()
{
    for (std::size_t column = 0; column < m_editors.size(); ++column) {
        const auto c = static_cast<int>(column);
        const QRect cell = visualRect(m_journal->index(m_editorRow, c));
        m_editors[column]->setGeometry(
            columnViewportPosition(c), cell.top() - 1, columnWidth(c), rowHeight(m_editorRow) + 2);
    }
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

void THIStringTable::setContextMenuFiller(std::function<void(QMenu &)> filler)
{
    m_fillContextMenu = std::move(filler);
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
    if (event == QKeySequence::Copy) {
        copyRows();
        return;
    }
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        contextMenuEvent(&request);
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
    }
    QTableView::mousePressEvent(event);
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
    if (event->type() != QEvent::KeyPress
        || std::ranges::find(m_editors, watched) == m_editors.end())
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

} // namespace components
