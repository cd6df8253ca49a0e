#pragma once

#include <QColor>
#include <QObject>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "forecast/lottery_selection.h"
#include "windows/journal_window.h"
#include "windows/lottery_window_layout.h"

class QString;
class QWidget;

namespace components {
class EventGate;
class Form;
class JournalModel;
class RefreshTimer;
class THIButton;
class THIEdit;
class THILabel;
class THIStringTable;
class THIUpDown;
} // namespace components

namespace forecast {
struct LotteryWindowSpec;
}

namespace windows {

class JournalFiles;

/// What the eight lottery windows share: builds a window from its layout
/// record and the catalogue row, and runs its number entry, refresh, journal
/// and file dialogs. A window unit holds only its tables and hands them here.
class LotteryWindow : public QObject, public JournalWindow
{
    Q_OBJECT

public:
    /// Builds the window hidden and centred, owned by `owner` (the main
    /// window); handlers react only while `gate` is open.
    LotteryWindow(
        const LotteryWindowLayout &layout, QWidget *owner, const components::EventGate &gate);
    ~LotteryWindow() override;

    components::Form *form() const override { return m_form.get(); }
    const forecast::LotteryWindowSpec &spec() const override { return m_spec; }
    int positions() const override { return static_cast<int>(m_columns.size()); }

    /// Controls of position 1..N.
    components::THIEdit *entry(int position) const;
    components::THIUpDown *spin(int position) const;
    components::THILabel *result(int position) const override;

    components::THIEdit *drawBox() const { return m_drawBox; }
    components::THIButton *addButton() const { return m_add; }
    components::THIButton *openButton() const { return m_open; }
    components::THIButton *saveButton() const { return m_save; }
    components::THIStringTable *table() const override { return m_table; }
    components::JournalModel *journal() const override { return m_journal; }
    const components::RefreshTimer &refreshTimer() const { return *m_timer; }

    /// "Добавить": appends the groups row, then the numbers row.
    void addRows();
    /// "Открыть" and "Сохранить" (also Ctrl+O and Ctrl+S): ask for a file,
    /// then load or save. Before a journal with unsaved changes is replaced,
    /// "Открыть" asks whether to save it.
    void openJournal();
    void saveJournal();
    /// A file dropped on the window: a journal file is opened as "Открыть"
    /// opens it (asking first about unsaved changes), anything else goes to
    /// the import of draws.
    void openDroppedFile(const QString &path);
    /// "Сохранить", telling whether the journal was saved.
    bool saveJournalWithDialog() override;

private:
    struct ColumnControls
    {
        components::THIEdit *entry = nullptr;
        components::THIUpDown *spin = nullptr;
        components::THILabel *result = nullptr;
        std::optional<std::string_view> shown; // what the result label shows; "Label" at first
    };

    void createControl(const Control &control);
    void createDrawBox();
    void createJournalTable();
    void createColumn(int position);
    static QString placeName(int position);
    components::THIEdit *createEntry(int position, const PositionColumn &layout);
    components::THIUpDown *createSpin(
        int position, const PositionColumn &layout, components::THIEdit *entry);
    void createLookupLabel(int position, const PositionColumn &layout);
    void createGroupLabels(int position, const PositionColumn &layout);
    components::THILabel *createResult(int position, const PositionColumn &layout);
    components::THILabel *createLabel(const QString &text, Point at, const QFont &font,
        const QColor &designed, const QString &name);
    components::THIButton *createButton(
        const QString &text, int y, const QString &name, void (LotteryWindow::*press)());
    void applyFocusOrder();
    void createShortcuts();
    void applyThemeColours();
    void applyInk(components::THILabel *label, const QColor &designed) const;
    void refresh();

    const LotteryWindowLayout &m_layout;
    const forecast::LotteryWindowSpec &m_spec;
    const components::EventGate &m_gate;
    forecast::LotterySelection m_selection;
    std::unique_ptr<components::Form> m_form;
    std::vector<ColumnControls> m_columns;
    components::THIEdit *m_drawBox = nullptr;
    components::THIButton *m_add = nullptr;
    components::THIButton *m_open = nullptr;
    components::THIButton *m_save = nullptr;
    components::THIStringTable *m_table = nullptr;
    components::JournalModel *m_journal = nullptr;
    std::unique_ptr<JournalFiles> m_files;
    std::unique_ptr<components::RefreshTimer> m_timer;
    // Labels whose designed colour is not black, with that colour.
    std::vector<std::pair<components::THILabel *, QColor>> m_inks;
};

} // namespace windows
