#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace windows {

class JournalWindow;

/// The frame that the analysis windows of a lottery window share: a summary
/// on top, a note when the journal has changed since the figures were worked
/// out, the window's own figures, then "Обновить", "Сохранить отчёт…" and
/// "Закрыть" (Esc too). One of each kind per lottery window, owned by it,
/// built on first use, modeless.
class AnalysisWindow : public QWidget
{
    Q_OBJECT

public:
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *saveButton() const { return m_save; }
    /// Says that the journal changed after the figures were worked out.
    QLabel *staleNote() const { return m_stale; }

    /// Works the figures out again; false (with a message) when the journal
    /// gives none.
    virtual bool refresh() = 0;
    /// "Сохранить отчёт…": the figures shown, as a CSV file.
    virtual void saveReport() = 0;

protected:
    /// What the frame is called, for the eye and for screen readers.
    struct Names
    {
        QString title; ///< followed by the lottery window's caption
        QString summary;
        QString staleNote;
        QString refresh;
        QString close;
    };

    AnalysisWindow(JournalWindow &window, const Names &names, QSize size);

    JournalWindow &lotteryWindow() const { return m_window; }
    /// Where the window's own figures go, between the note and the buttons.
    QVBoxLayout *body() const { return m_body; }
    /// Adds the buttons below the figures, after them in the focus order;
    /// called once the figures are in place.
    void addButtons();
    /// Shows the summary of figures just worked out; the note goes.
    void setSummary(const QString &text);

    /// The window of this kind that a lottery window has, or nullptr.
    template<class Kind> static Kind *existing(const JournalWindow &window)
    {
        return ownerOf(window)->template findChild<Kind *>(QString(), Qt::FindDirectChildrenOnly);
    }
    /// Whom a message goes over while such a window opens: the window if it
    /// is on screen, else the lottery window.
    static QWidget *messageOwner(QWidget *shown, const JournalWindow &window);
    /// On screen, in front, with the focus.
    void present();

private:
    static QWidget *ownerOf(const JournalWindow &window);

    JournalWindow &m_window;
    QString m_closeName;
    QLabel *m_summary = nullptr;
    QLabel *m_stale = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QVBoxLayout *m_body = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace windows
