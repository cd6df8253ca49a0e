#include "windows/analysis_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "components/form.h"
#include "components/journal_model.h"
#include "components/user_settings.h"
#include "windows/analysis_common.h"
#include "windows/journal_window.h"

namespace windows {

AnalysisWindow::AnalysisWindow(JournalWindow &window, const Names &names, QSize size)
    : QWidget(window.form(), Qt::Window)
    , m_window(window)
    , m_closeName(names.close)
{
    setWindowTitle(names.title + QStringLiteral(" — ") + lotteryCaption(window));
    setAccessibleName(windowTitle());
    resize(size);

    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(names.summary);

    m_stale = new QLabel(names.staleNote, this);
    m_stale->setAccessibleName(QStringLiteral("Журнал изменился"));
    m_stale->hide();
    // Any change of the journal makes the figures shown out of date.
    components::JournalModel *journal = window.journal();
    auto stale = [this] { m_stale->show(); };
    connect(journal, &QAbstractItemModel::rowsInserted, this, stale);
    connect(journal, &QAbstractItemModel::modelReset, this, stale);
    connect(journal, &QAbstractItemModel::dataChanged, this, stale);

    m_refresh = new QPushButton(QStringLiteral("Обновить"));
    m_refresh->setAccessibleName(names.refresh);
    m_save = new QPushButton(QStringLiteral("Сохранить отчёт…"));
    m_save->setAccessibleName(QStringLiteral("Сохранить отчёт в файл CSV"));
    connect(m_refresh, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveReport(); });
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_summary);
    m_layout->addWidget(m_stale);
    m_body = new QVBoxLayout;
    m_layout->addLayout(m_body, 1);
    // Each kind of window opens where the user last left one, at that size.
    components::keepWindowGeometry(*this, names.title);
}

void AnalysisWindow::addButtons()
{
    // Made without a parent until now, so that they come after the figures
    // when Tab walks the window.
    auto *close = new QPushButton(QStringLiteral("Закрыть"));
    close->setAccessibleName(m_closeName);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_refresh);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    m_layout->addLayout(buttons);
}

void AnalysisWindow::setSummary(const QString &text)
{
    m_summary->setText(text);
    m_stale->hide();
}

QWidget *AnalysisWindow::messageOwner(QWidget *shown, const JournalWindow &window)
{
    return shown && shown->isVisible() ? shown : ownerOf(window);
}

void AnalysisWindow::present()
{
    show();
    raise();
    activateWindow();
}

QWidget *AnalysisWindow::ownerOf(const JournalWindow &window)
{
    return window.form();
}

} // namespace windows
