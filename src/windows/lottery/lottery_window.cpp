#include "windows/lottery_window.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <functional>
#include <string>

#include "components/event_gate.h"
#include "components/file_drop.h"
#include "components/fonts.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "components/readable_colours.h"
#include "components/refresh_timer.h"
#include "components/system_colours.h"
#include "components/text_codec.h"
#include "components/theme_colours.h"
#include "components/thi_button.h"
#include "components/thi_edit.h"
#include "components/thi_label.h"
#include "components/thi_string_table.h"
#include "components/thi_up_down.h"
#include "forecast/lottery_catalogue.h"
#include "forecast/win1251_literal.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"
#include "windows/journal_files.h"

namespace windows {
namespace {

constexpr const char *kSansSerif = "MS Sans Serif";
constexpr const char *kArial = "Arial";

constexpr unsigned kNavy = 8388608;
constexpr unsigned kRed = 255;

constexpr int kEntryHeight = 20;
constexpr Size kDrawBoxSize = {50, 30};
constexpr Size kSpinSize = {20, 30};
constexpr Size kButtonSize = {80, 20};

const forecast::LotteryWindowSpec &catalogueRow(std::string_view windowClass)
{
    // Every layout names a window of the catalogue; the window tests build all eight.
    return *forecast::findByWindowClass(windowClass);
}

QFont labelFont(int pointSize, bool bold = false)
{
    return components::windowFont(kSansSerif, pointSize, bold);
}

QColor black()
{
    return Qt::black;
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

LotteryWindow::LotteryWindow(
    const LotteryWindowLayout &layout, QWidget *owner, const components::EventGate &gate)
    : m_layout(layout)
    , m_spec(catalogueRow(layout.windowClass))
    , m_gate(gate)
    , m_selection(m_spec)
    , m_form(std::make_unique<components::Form>(owner, components::fromWin1251(m_spec.caption),
          QSize(layout.outer.width, layout.outer.height), layout.showMode))
    , m_columns(layout.columns.size())
{
    // Controls take the window's colours and its label font unless their role
    // asks for others, so most of them need no palette or font of their own:
    // labels, entry boxes and the table all lie on the window's colour.
    components::followThemeColours(m_form.get(), [this] { applyThemeColours(); });
    m_form->setAutoFillBackground(true);
    m_form->setFont(labelFont(8));

    for (const Control &control : layout.creationOrder)
        createControl(control);
    applyFocusOrder();
    createShortcuts();

    m_journal->setColumns(journal::journalRowsFor(positions()).columns);
    m_timer = std::make_unique<components::RefreshTimer>(m_gate, [this] { refresh(); });
    m_files = std::make_unique<JournalFiles>(*this);
    new components::FileDrop(
        *m_form, QStringLiteral("файл журнала или архив тиражей"), [this](const QString &path) {
            if (m_gate.isOpen())
                openDroppedFile(path);
        });
}

LotteryWindow::~LotteryWindow() = default;

components::THIEdit *LotteryWindow::entry(int position) const
{
    return m_columns.at(static_cast<std::size_t>(position - 1)).entry;
}

components::THIUpDown *LotteryWindow::spin(int position) const
{
    return m_columns.at(static_cast<std::size_t>(position - 1)).spin;
}

components::THILabel *LotteryWindow::result(int position) const
{
    return m_columns.at(static_cast<std::size_t>(position - 1)).result;
}

void LotteryWindow::createControl(const Control &control)
{
    switch (control.element) {
    case Element::DrawLabel:
        createLabel(QStringLiteral("Тираж №"), m_layout.drawLabel, labelFont(8), black(),
            QStringLiteral("drawLabel"));
        break;
    case Element::DrawBox:
        createDrawBox();
        break;
    case Element::Prompt:
        createLabel(QStringLiteral("Подставте номера последнего тиража"), m_layout.prompt,
            labelFont(8), black(), QStringLiteral("prompt"));
        break;
    case Element::DrawColumnLabel:
        createLabel(QStringLiteral("Тираж"), m_layout.drawColumnLabel, labelFont(8), black(),
            QStringLiteral("drawColumnLabel"));
        break;
    case Element::GroupsHeading:
        createLabel(utf8(m_layout.groupsHeading.text), m_layout.groupsHeading.at, labelFont(8),
            black(), QStringLiteral("groupsHeading"));
        break;
    case Element::ResultsHeading:
        createLabel(utf8(m_layout.resultsHeading.text), m_layout.resultsHeading.at, labelFont(8),
            black(), QStringLiteral("resultsHeading"));
        break;
    case Element::Column:
        createColumn(control.position);
        break;
    case Element::AddButton:
        m_add = createButton(QStringLiteral("Добавить"), m_layout.addY, QStringLiteral("add"),
            &LotteryWindow::addRows);
        m_add->setAccessibleDescription(QStringLiteral(
            "Записывает в журнал показанные номера с номером тиража и введённые номера"));
        break;
    case Element::OpenButton:
        m_open = createButton(QStringLiteral("Открыть"), m_layout.openY, QStringLiteral("open"),
            &LotteryWindow::openJournal);
        m_open->setAccessibleDescription(QStringLiteral("Загружает журнал из текстового файла"));
        break;
    case Element::SaveButton:
        m_save = createButton(QStringLiteral("Сохранить"), m_layout.saveY, QStringLiteral("save"),
            &LotteryWindow::saveJournal);
        m_save->setAccessibleDescription(QStringLiteral("Сохраняет журнал в текстовый файл"));
        break;
    case Element::Journal:
        createJournalTable();
        break;
    }
}

void LotteryWindow::createDrawBox()
{
    m_drawBox = new components::THIEdit(m_form.get());
    m_drawBox->setObjectName(QStringLiteral("drawBox"));
    m_drawBox->setGeometry(
        m_layout.drawBox.x, m_layout.drawBox.y, kDrawBoxSize.width, kDrawBoxSize.height);
    m_drawBox->setBoxFont(components::windowFont(kSansSerif, 14, true));
    m_drawBox->setAlignment(Qt::AlignCenter);
    m_drawBox->setAccessibleName(QStringLiteral("Номер тиража"));
    m_drawBox->setAccessibleDescription(
        QStringLiteral("Номер тиража, который «Добавить» запишет в журнал рядом с прогнозом"));
}

void LotteryWindow::createJournalTable()
{
    m_journal = new components::JournalModel(this);
    m_table = new components::THIStringTable(m_form.get());
    m_table->setObjectName(QStringLiteral("journal"));
    m_table->setFont(components::windowFont(kArial, 8));
    m_table->setGeometry(
        m_layout.journal.x, m_layout.journal.y, m_layout.journal.width, m_layout.journal.height);
    m_table->setJournal(m_journal);
    // Its context menu comes from the scheme that builds the window, which
    // knows the windows the menu opens.
    m_table->setAccessibleName(QStringLiteral("Журнал тиражей"));
    m_table->setAccessibleDescription(
        QStringLiteral("По две строки на тираж: показанные номера с номером тиража, затем "
                       "введённые номера. Ячейка правится на месте."));
}

// One position's controls, in the order they stack and take the focus:
// the digit above, the entry box, its spin control, the groups (or the
// looked-up number), the digit below and the result label.
void LotteryWindow::createColumn(int position)
{
    const auto index = static_cast<std::size_t>(position - 1);
    const PositionColumn &layout = m_layout.columns[index];
    ColumnControls &controls = m_columns[index];
    const QString digit = QString::number(position);

    createLabel(
        digit, layout.upperDigit, labelFont(8), black(), QStringLiteral("upperDigit") + digit);
    controls.entry = createEntry(position, layout);
    controls.spin = createSpin(position, layout, controls.entry);
    if (m_spec.rule == forecast::RuleKind::CyclicShift)
        createLookupLabel(position, layout);
    else
        createGroupLabels(position, layout);
    createLabel(
        digit, layout.lowerDigit, labelFont(8), black(), QStringLiteral("lowerDigit") + digit);
    controls.result = createResult(position, layout);
}

QString LotteryWindow::placeName(int position)
{
    return QStringLiteral("Позиция ") + QString::number(position);
}

components::THIEdit *LotteryWindow::createEntry(int position, const PositionColumn &layout)
{
    auto *entry = new components::THIEdit(m_form.get());
    entry->setObjectName(QStringLiteral("entry") + QString::number(position));
    entry->setGeometry(layout.entry.x, layout.entry.y, layout.entryWidth, kEntryHeight);
    // Position 6 of the six-position windows has the smaller font.
    entry->setBoxFont(components::windowFont(kSansSerif, position == 6 ? 8 : 10, true));
    entry->setAlignment(Qt::AlignCenter);
    entry->setAccessibleName(placeName(position));
    entry->setAccessibleDescription(
        QStringLiteral("Номер, выпавший в позиции %1 последнего тиража").arg(position));
    connect(entry, &components::THIEdit::changed, this, [this, position](const QString &text) {
        if (!m_gate.isOpen())
            return;
        m_selection.entryChanged(position, components::toWin1251(text));
        if (m_timer)
            m_timer->wake();
    });
    return entry;
}

components::THIUpDown *LotteryWindow::createSpin(
    int position, const PositionColumn &layout, components::THIEdit *entry)
{
    auto *spin = new components::THIUpDown(m_form.get());
    spin->setObjectName(QStringLiteral("spin") + QString::number(position));
    spin->setGeometry(layout.spin.x, layout.spin.y, kSpinSize.width, kSpinSize.height);
    spin->setRange(m_spec.spin.minimum, m_spec.spin.maximum);
    spin->setPosition(m_spec.spin.start);
    spin->setStep(m_spec.spin.step);
    spin->setAccessibleName(placeName(position));
    spin->setAccessibleDescription(
        QStringLiteral("Меняет номер в позиции %1 на единицу").arg(position));
    connect(spin, &components::THIUpDown::positionChanged, this, [this, entry](int value) {
        if (m_gate.isOpen())
            entry->assignText(QString::number(value));
    });
    return spin;
}

void LotteryWindow::createLookupLabel(int position, const PositionColumn &layout)
{
    // Of a stack only the label created last shows, opaque over the others
    // at the same anchor, so that one is the one built; the lookup itself
    // shows in the result label.
    const auto lookup
        = forecast::cyclicLookup(m_spec.shifts[static_cast<std::size_t>(position - 1)]);
    const int top = layout.lookupOrder.back();
    createLabel(components::fromWin1251(lookup[static_cast<std::size_t>(top)]), layout.lookupStack,
        labelFont(12), components::storedColour(kRed),
        QStringLiteral("lookup%1_%2").arg(position).arg(top))
        ->setAccessibleDescription(
            utf8(m_layout.groupsHeading.text) + QStringLiteral(", ") + placeName(position));
}

void LotteryWindow::createGroupLabels(int position, const PositionColumn &layout)
{
    // Groups of odd numbers stand in the upper row in navy, of even numbers
    // in the lower row in red; which case picks which depends on the kind.
    const forecast::ParityPairRule &pair = m_spec.pairs[static_cast<std::size_t>(position - 1)];
    const bool forecast = m_spec.kind == forecast::WindowKind::Forecast;
    const QString digit = QString::number(position);
    const QString described
        = utf8(m_layout.groupsHeading.text) + QStringLiteral(", ") + placeName(position);
    createLabel(components::fromWin1251(forecast ? pair.oddCase : pair.evenCase), layout.upperGroup,
        labelFont(8), components::storedColour(kNavy), QStringLiteral("upperGroup") + digit)
        ->setAccessibleDescription(described + QStringLiteral(", нечётные"));
    createLabel(components::fromWin1251(forecast ? pair.evenCase : pair.oddCase), layout.lowerGroup,
        labelFont(8), components::storedColour(kRed), QStringLiteral("lowerGroup") + digit)
        ->setAccessibleDescription(described + QStringLiteral(", чётные"));
}

components::THILabel *LotteryWindow::createResult(int position, const PositionColumn &layout)
{
    components::THILabel *result = createLabel(QStringLiteral("Label"), {layout.resultX, kResultY},
        labelFont(10, true), black(), QStringLiteral("result") + QString::number(position));
    // Read out with what it names: the window's heading of the results row.
    result->setAccessibleCaption(
        utf8(m_layout.resultsHeading.text) + QStringLiteral(", ") + placeName(position).toLower());
    result->setAccessibleDescription(
        QStringLiteral("Номера, которые программа показывает для позиции %1").arg(position));
    return result;
}

void LotteryWindow::applyThemeColours()
{
    const QColor windowColour = components::systemColour(components::SystemColour::ScrollBar);
    const QColor text = components::readableTextColour(black(), windowColour);
    QPalette palette = m_form->palette();
    palette.setColor(QPalette::Window, windowColour);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, windowColour);
    palette.setColor(QPalette::Text, text);
    m_form->setPalette(palette);
    for (const auto &[label, designed] : m_inks)
        applyInk(label, designed);
}

void LotteryWindow::applyInk(components::THILabel *label, const QColor &designed) const
{
    // The designed colour as it reads on the window's colour in this theme.
    const QColor colour = components::readableTextColour(
        designed, components::systemColour(components::SystemColour::ScrollBar));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

components::THILabel *LotteryWindow::createLabel(
    const QString &text, Point at, const QFont &font, const QColor &designed, const QString &name)
{
    auto *label = new components::THILabel(m_form.get());
    label->setObjectName(name);
    if (font != m_form->font())
        label->setFont(font);
    // Labels in the window's own text colour just take it; the others are
    // kept, to be recoloured with the window when the theme switches.
    if (designed != black()) {
        m_inks.emplace_back(label, designed);
        applyInk(label, designed);
    }
    // Opaque, so that a label created later covers the ones beneath it.
    label->setAutoFillBackground(true);
    label->move(at.x, at.y);
    label->setLabelText(text);
    return label;
}

components::THIButton *LotteryWindow::createButton(
    const QString &text, int y, const QString &name, void (LotteryWindow::*press)())
{
    auto *button = new components::THIButton(text, m_form.get());
    button->setObjectName(name);
    button->setGeometry(kButtonX, y, kButtonSize.width, kButtonSize.height);
    button->setFont(components::windowFont(kArial, 8));
    connect(button, &QPushButton::clicked, this, [this, press] {
        if (m_gate.isOpen())
            (this->*press)();
    });
    return button;
}

void LotteryWindow::applyFocusOrder()
{
    QWidget *previous = nullptr;
    for (const FocusStop &stop : m_layout.focusOrder) {
        QWidget *next = nullptr;
        switch (stop.control) {
        case Focus::Entry:
            next = entry(stop.position);
            break;
        case Focus::DrawBox:
            next = m_drawBox;
            break;
        case Focus::AddButton:
            next = m_add;
            break;
        case Focus::OpenButton:
            next = m_open;
            break;
        case Focus::SaveButton:
            next = m_save;
            break;
        case Focus::Journal:
            next = m_table;
            break;
        }
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// The keys desktop users reach for, beside the buttons they stand for.
void LotteryWindow::createShortcuts()
{
    const std::pair<QKeyCombination, std::function<void()>> keys[] = {
        {Qt::CTRL | Qt::Key_O, [this] { openJournal(); }},
        {Qt::CTRL | Qt::Key_S, [this] { saveJournal(); }},
    };
    for (const auto &[key, action] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), m_form.get());
        connect(shortcut, &QShortcut::activated, this, [this, press = action] {
            if (m_gate.isOpen())
                press();
        });
    }
}

void LotteryWindow::refresh()
{
    for (int position = 1; position <= positions(); ++position) {
        ColumnControls &column = m_columns[static_cast<std::size_t>(position - 1)];
        const std::string_view shown = m_selection.shownText(position);
        // The label already shows this text: converting it again would change nothing.
        if (column.shown == shown)
            continue;
        column.shown = shown;
        column.result->setLabelText(components::fromWin1251(shown));
    }
}

void LotteryWindow::addRows()
{
    const journal::JournalRows &rows = journal::journalRowsFor(positions());
    auto compose = [](std::string_view mask, const std::vector<std::string> &texts) {
        const std::vector<std::string_view> values(texts.begin(), texts.end());
        return journal::THIFormatStr(mask, values);
    };

    std::vector<std::string> groups;
    for (int position = 1; position <= positions(); ++position)
        groups.push_back(components::toWin1251(result(position)->text()));
    groups.push_back(components::toWin1251(m_drawBox->text()));
    m_journal->addRow(compose(rows.groupsMask, groups));

    std::vector<std::string> numbers;
    for (int position = 1; position <= positions(); ++position)
        numbers.push_back(components::toWin1251(entry(position)->text()));
    m_journal->addRow(compose(rows.numbersMask, numbers));
}

void LotteryWindow::openJournal()
{
    m_files->open();
}

void LotteryWindow::openDroppedFile(const QString &path)
{
    m_files->openDropped(path);
}

void LotteryWindow::saveJournal()
{
    m_files->save();
}

bool LotteryWindow::saveJournalWithDialog()
{
    return m_files->save();
}

} // namespace windows
