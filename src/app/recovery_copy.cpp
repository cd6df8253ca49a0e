#include "app/recovery_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <utility>

#include "components/journal_model.h"

namespace app {

QString recoveryCopyPath(const QString &folder, const QString &windowClass, qint64 process)
{
    return QDir(folder).filePath(QStringLiteral("%1-%2.txt").arg(windowClass).arg(process));
}

QString recoveryLockPath(const QString &copyPath)
{
    QString lock = copyPath;
    lock.chop(4); // ".txt"
    return lock + QStringLiteral(".lock");
}

RecoveryCopy::RecoveryCopy(components::JournalModel &journal, const QString &windowClass,
    const QString &folder, QObject *parent)
    : QObject(parent)
    , m_journal(journal)
    , m_folder(folder)
    , m_path(recoveryCopyPath(folder, windowClass, QCoreApplication::applicationPid()))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &RecoveryCopy::writeInBackground);
    connect(&m_journal, &components::JournalModel::edited, this, &RecoveryCopy::edited);
    connect(&m_journal, &components::JournalModel::stored, this, &RecoveryCopy::stored);
}

RecoveryCopy::~RecoveryCopy()
{
    m_delay.stop();
    waitForWriter();
    if (m_kept && *m_kept == m_journal.revision() && m_journal.hasUnsavedChanges()) {
        if (!isCurrent() && takeLock() && !journal::saveJournal(m_journal.journal(), m_path))
            m_onDisk = m_journal.revision();
        // The lock goes with this keeper: the copy left behind is for the next start.
        return;
    }
    removeCopy();
}

bool RecoveryCopy::wanted() const
{
    const quint64 revision = m_journal.revision();
    return m_journal.hasUnsavedChanges() && m_discarded != revision;
}

bool RecoveryCopy::wantsAnswer() const
{
    return wanted() && m_kept != m_journal.revision();
}

bool RecoveryCopy::isCurrent() const
{
    return wanted() ? m_onDisk == m_journal.revision() && !m_writer : !m_onDisk && !m_writer;
}

void RecoveryCopy::edited()
{
    // Not put off by further changes: while the user types on, the copy
    // still follows within the delay.
    if (!m_delay.isActive())
        m_delay.start();
}

void RecoveryCopy::stored()
{
    m_delay.stop();
    if (!m_writer)
        removeCopy();
}

void RecoveryCopy::discard()
{
    m_discarded = m_journal.revision();
    m_delay.stop();
    waitForWriter();
    removeCopy();
}

void RecoveryCopy::keepAtEnd()
{
    m_delay.stop();
    waitForWriter();
    if (!wanted())
        return;
    m_kept = m_journal.revision();
    if (isCurrent() || !takeLock())
        return;
    if (const auto error = journal::saveJournal(m_journal.journal(), m_path))
        emit writeFailed(error->message);
    else
        m_onDisk = m_journal.revision();
}

void RecoveryCopy::supersede(
    std::vector<std::unique_ptr<QLockFile>> locks, const QStringList &files)
{
    for (auto &lock : locks)
        m_supersededLocks.push_back(std::move(lock));
    m_supersededFiles += files;
}

bool RecoveryCopy::takeLock()
{
    if (m_lock && m_lock->isLocked())
        return true;
    if (!QDir().mkpath(m_folder)) {
        emit writeFailed(QStringLiteral("Не удалось создать папку «%1».")
                             .arg(QDir::toNativeSeparators(m_folder)));
        return false;
    }
    m_lock = std::make_unique<QLockFile>(recoveryLockPath(m_path));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // A lock of a program that ended at once, under this same process id.
    m_lock->removeStaleLockFile();
    if (m_lock->tryLock(0))
        return true;
    emit writeFailed(QStringLiteral("Не удалось создать файл «%1».")
                         .arg(QDir::toNativeSeparators(recoveryLockPath(m_path))));
    return false;
}

void RecoveryCopy::writeInBackground()
{
    if (m_writer || !wanted() || m_onDisk == m_journal.revision())
        return;
    if (!takeLock())
        return;
    // The snapshot shares the rows' texts: taking it costs the window's
    // thread a moment even for a journal of a million rows.
    auto snapshot = std::make_shared<const journal::DrawJournal>(m_journal.journal().snapshot());
    m_writing = m_journal.revision();
    m_writeError.reset();
    m_writer.reset(QThread::create(
        [this, snapshot, path = m_path] { m_writeError = journal::saveJournal(*snapshot, path); }));
    // A finish of an earlier writer, still queued, must not end this one.
    const quint64 number = ++m_writers;
    connect(m_writer.get(), &QThread::finished, this, [this, number] {
        if (number == m_writers)
            writeEnded();
    });
    m_writer->start(QThread::LowPriority);
}

void RecoveryCopy::waitForWriter()
{
    // An ended writer may start the next one when the journal moved on.
    while (m_writer) {
        m_writer->wait();
        writeEnded();
    }
}

void RecoveryCopy::writeEnded()
{
    if (!m_writer)
        return;
    m_writer->wait();
    m_writer.reset();
    if (m_writeError) {
        // Tried again at the next change, not over and over meanwhile.
        emit writeFailed(m_writeError->message);
        if (!wanted())
            removeCopy();
        return;
    }
    m_onDisk = m_writing;
    dropSuperseded();
    if (!wanted())
        removeCopy();
    else if (m_onDisk != m_journal.revision() && !m_delay.isActive())
        writeInBackground();
}

void RecoveryCopy::removeCopy()
{
    if (m_writer)
        return;
    if (m_onDisk)
        QFile::remove(m_path);
    m_onDisk.reset();
    m_lock.reset();
    dropSuperseded();
}

void RecoveryCopy::dropSuperseded()
{
    for (const QString &file : std::as_const(m_supersededFiles))
        QFile::remove(file);
    m_supersededFiles.clear();
    m_supersededLocks.clear();
}

} // namespace app
