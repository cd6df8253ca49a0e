#include "app/journal_safety.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <algorithm>
#include <functional>
#include <map>

#include "app/recovery_copy.h"
#include "components/form.h"
#include "components/journal_model.h"
#include "forecast/lottery_catalogue.h"
#include "journal/draw_journal.h"
#include "windows/lottery_window.h"
#include "windows/unsaved_journals.h"

namespace app {
namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

QString windowClassOf(const windows::LotteryWindow &window)
{
    return QString::fromLatin1(
        window.spec().windowClass.data(), static_cast<qsizetype>(window.spec().windowClass.size()));
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A copy left behind, taken over by this program: its lock is ours now.
struct LeftBehind
{
    windows::LotteryWindow *window;
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// The lock of a copy, if no running program holds it.
std::unique_ptr<QLockFile> takeOver(const QString &copyPath)
{
    auto lock = std::make_unique<QLockFile>(recoveryLockPath(copyPath));
    // Only a lock whose program is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock that names this very process was left by an earlier program
    // that had the same process id: nobody here holds it.
    if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &application)
        && pid == QCoreApplication::applicationPid() && lock->removeStaleLockFile()
        && lock->tryLock(0))
        return lock;
    return nullptr;
}

// The copies of journals in `folder` ("<window class>-<process id>.txt"),
// oldest first, whose program is gone and whose window `windowOf` knows; a
// program still running keeps its lock.
std::vector<LeftBehind> takeOverLeftBehind(const QString &folder,
    const std::function<windows::LotteryWindow *(const QString &windowClass)> &windowOf)
{
    static const QRegularExpression kName(
        QStringLiteral("^(TClassChildForm_[0-9A-F]+)-[0-9]+\\.txt$"));
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.txt")}, QDir::Files, QDir::Time | QDir::Reversed);
    std::vector<LeftBehind> found;
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch name = kName.match(file.fileName());
        if (!name.hasMatch())
            continue;
        windows::LotteryWindow *window = windowOf(name.captured(1));
        if (!window)
            continue;
        if (auto lock = takeOver(file.filePath()))
            found.push_back({window, file.filePath(), std::move(lock)});
    }
    return found;
}

// Asks whether the journals of the copies are to be restored: true for
// "Восстановить", false for "Удалить".
bool askToRestore(QWidget *owner, const std::vector<LeftBehind> &found)
{
    QStringList names;
    for (const LeftBehind &copy : found) {
        const QString name = QStringLiteral("«%1»").arg(copy.window->form()->windowTitle());
        if (!names.contains(name))
            names << name;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("ЗЕНТА ЛОТО"),
        QStringLiteral("Программа была закрыта аварийно. Восстановить журналы: %1?")
            .arg(names.join(", ")),
        QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("recoveryQuestion"));
    QPushButton *restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    return box.clickedButton() == restore;
}

// "Удалить": the copies go; any that stays is told.
void removeCopies(QWidget *owner, const std::vector<LeftBehind> &found)
{
    QStringList problems;
    for (const LeftBehind &copy : found)
        if (!QFile::remove(copy.path))
            problems << native(copy.path);
    if (!problems.isEmpty())
        QMessageBox::warning(owner, QStringLiteral("ЗЕНТА ЛОТО"),
            QStringLiteral("Не удалось удалить копии журналов:\n%1").arg(problems.join('\n')));
}

} // namespace

QString recoveryFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}

void setRecoveryFolder(const QString &folder)
{
    folderOverride() = folder;
}

JournalSafety::JournalSafety(
    const std::vector<windows::LotteryWindow *> &windows, QWidget *owner, const QString &folder)
    : m_owner(owner)
    , m_folder(folder)
{
    for (windows::LotteryWindow *window : windows) {
        auto copy
            = std::make_unique<RecoveryCopy>(*window->journal(), windowClassOf(*window), m_folder);
        connect(copy.get(), &RecoveryCopy::writeFailed, this,
            [this, window](const QString &message) { writeFailed(*window, message); });
        m_kept.push_back({window, std::move(copy)});
    }
#if QT_CONFIG(sessionmanager)
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &JournalSafety::commitData,
            Qt::DirectConnection);
#endif
}

JournalSafety::~JournalSafety() = default;

RecoveryCopy &JournalSafety::copyOf(const windows::LotteryWindow &window) const
{
    const auto kept = std::ranges::find(m_kept, &window, &Kept::window);
    return *kept->copy;
}

std::vector<windows::LotteryWindow *> JournalSafety::waitingForAnswer() const
{
    std::vector<windows::LotteryWindow *> windows;
    for (const Kept &kept : m_kept)
        if (kept.copy->wantsAnswer())
            windows.push_back(kept.window);
    return windows;
}

bool JournalSafety::mayEnd()
{
    // A second close request while the question is open waits for its answer.
    if (m_asking)
        return false;
    const std::vector<windows::LotteryWindow *> changed = waitingForAnswer();
    if (changed.empty())
        return true;
    m_asking = true;
    windows::UnsavedAnswer answer = windows::UnsavedAnswer::Cancel;
    const std::vector<windows::JournalWindow *> asked(changed.begin(), changed.end());
    const bool goOn = windows::settleUnsaved(m_owner, asked, &answer);
    m_asking = false;
    if (goOn && answer == windows::UnsavedAnswer::Discard)
        for (windows::LotteryWindow *window : changed)
            copyOf(*window).discard();
    return goOn;
}

bool JournalSafety::sessionEnds(bool mayAsk)
{
    if (mayAsk)
        return mayEnd();
    for (const Kept &kept : m_kept)
        kept.copy->keepAtEnd();
    return true;
}

void JournalSafety::commitData(QSessionManager &manager)
{
#if QT_CONFIG(sessionmanager)
    if (waitingForAnswer().empty())
        return;
    // Asking for room to interact is itself a request to the session.
    const bool mayAsk = manager.allowsInteraction();
    const bool goOn = sessionEnds(mayAsk);
    if (mayAsk)
        manager.release();
    if (!goOn)
        manager.cancel();
#else
    (void)manager;
#endif
}

void JournalSafety::writeFailed(const windows::LotteryWindow &window, const QString &message)
{
    // Once per run: the work goes on, and a message at every change would
    // stand in its way.
    if (m_failureShown)
        return;
    m_failureShown = true;
    const QString journal = window.form()->windowTitle();
    // A copy that was written before stays whole beside the failed one, and
    // the next start after a crash offers it: say what it holds.
    const QFileInfo earlier(copyOf(window).path());
    const QString restorable = earlier.exists()
        ? QStringLiteral("Работать можно дальше. После аварийного завершения программы журнал "
                         "«%1» можно будет восстановить только таким, каким он был в %2, при "
                         "последней удавшейся копии; строки, добавленные или изменённые позже, "
                         "не восстановить.")
              .arg(journal, earlier.lastModified().toString(QStringLiteral("HH:mm:ss")))
        : QStringLiteral("Работать можно дальше, но после аварийного завершения программы "
                         "несохранённые строки журнала «%1» не восстановить: его копии ещё нет.")
              .arg(journal);
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("ЗЕНТА ЛОТО"),
        QStringLiteral("Копию журнала для восстановления после сбоя сохранить не удалось: %1\n\n"
                       "%2 Сохраняйте журнал кнопкой «Сохранить».")
            .arg(message, restorable),
        QMessageBox::Ok, m_owner);
    box->setObjectName(QStringLiteral("recoveryCopyFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void JournalSafety::removeUnfinishedCopies() const
{
    // A program that ended while it wrote a copy left the file it wrote
    // ("<copy>.txt.<letters>") beside it; the copy itself is whole.
    static const QRegularExpression kUnfinished(
        QStringLiteral("^(TClassChildForm_[0-9A-F]+-[0-9]+\\.txt)\\.[A-Za-z0-9]+$"));
    const QDir folder(m_folder);
    for (const QString &name : folder.entryList({QStringLiteral("*.txt.*")}, QDir::Files)) {
        const QRegularExpressionMatch unfinished = kUnfinished.match(name);
        if (unfinished.hasMatch() && takeOver(folder.filePath(unfinished.captured(1))))
            QFile::remove(folder.filePath(name));
    }
}

void JournalSafety::offerRecovery()
{
    removeUnfinishedCopies();
    std::vector<LeftBehind> found
        = takeOverLeftBehind(m_folder, [this](const QString &windowClass) {
              const auto kept = std::ranges::find_if(
                  m_kept, [&](const Kept &k) { return windowClassOf(*k.window) == windowClass; });
              return kept == m_kept.end() ? nullptr : kept->window;
          });
    if (found.empty())
        return;
    if (!askToRestore(m_owner, found)) {
        removeCopies(m_owner, found);
        return;
    }

    QStringList problems;
    // The oldest copy of a window gives its journal; the rows of later
    // ones follow it.
    std::map<windows::LotteryWindow *, bool> restored;
    for (LeftBehind &copy : found) {
        journal::DrawJournal rows;
        if (const auto error = journal::loadJournal(rows, copy.path)) {
            problems << error->message;
            continue;
        }
        components::JournalModel *model = copy.window->journal();
        if (restored[copy.window])
            model->addRows(std::move(rows));
        else
            model->restore(std::move(rows));
        restored[copy.window] = true;
        std::vector<std::unique_ptr<QLockFile>> locks;
        locks.push_back(std::move(copy.lock));
        copyOf(*copy.window).supersede(std::move(locks), {copy.path});
    }
    if (!problems.isEmpty())
        QMessageBox::warning(m_owner, QStringLiteral("ЗЕНТА ЛОТО"),
            QStringLiteral("Не все копии журналов удалось прочитать; они оставлены в папке "
                           "«%1»:\n%2")
                .arg(native(m_folder), problems.join('\n')));
}

} // namespace app
