#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "journal/draw_journal.h"

class QLockFile;
class QThread;

namespace components {
class JournalModel;
}

namespace app {

/// The file of a window's recovery copy and the lock that says which
/// running program keeps it: "<window class>-<process id>.txt" and ".lock".
QString recoveryCopyPath(const QString &folder, const QString &windowClass, qint64 process);
QString recoveryLockPath(const QString &copyPath);

/// Keeps a copy of one window's journal, in the journal file format, in the
/// recovery folder for as long as the journal has unsaved changes: written
/// at most kDelayMs after a change, from a snapshot, on a thread of its own
/// (on the window's thread only the snapshot is taken), and put in place in
/// one step, so the copy on disk is always a whole journal. Removed when
/// the journal is saved or opened, when its changes are let go, and when
/// the keeper ends, unless the session's end asked for it to stay.
class RecoveryCopy : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 1000;

    RecoveryCopy(components::JournalModel &journal, const QString &windowClass,
        const QString &folder, QObject *parent = nullptr);
    ~RecoveryCopy() override;

    RecoveryCopy(const RecoveryCopy &) = delete;
    RecoveryCopy &operator=(const RecoveryCopy &) = delete;

    QString path() const { return m_path; }
    /// Whether the journal's unsaved changes still need the user's answer:
    /// neither let go nor kept for after the session at this revision.
    bool wantsAnswer() const;
    /// Whether a copy is being written in the background.
    bool isWriting() const { return m_writer != nullptr; }
    /// Whether what lies on disk is what is wanted: the journal as it is
    /// now while it has unsaved changes, otherwise no copy at all.
    bool isCurrent() const;

    /// What the delay after a change ends in: takes a snapshot of the
    /// journal and starts writing it in the background. All that keeping
    /// the copy costs the window's thread is this call.
    void writeInBackground();

    /// The user let the unsaved changes go: the copy goes, and none is
    /// kept again until the next change.
    void discard();
    /// The session ends without room for a question: the copy is brought up
    /// to date now and outlives the program.
    void keepAtEnd();
    /// Copies of an earlier run whose rows this journal took over: they go
    /// once this copy holds those rows, or once the rows are saved or let go.
    void supersede(std::vector<std::unique_ptr<QLockFile>> locks, const QStringList &files);

signals:
    /// A copy could not be written; `message` says where and why.
    void writeFailed(const QString &message);

private:
    bool wanted() const;
    void edited();
    void stored();
    void writeEnded();
    void waitForWriter();
    bool takeLock();
    void removeCopy();
    void dropSuperseded();

    components::JournalModel &m_journal;
    QString m_folder;
    QString m_path;
    QTimer m_delay;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QThread> m_writer;
    // Set by the writer thread, read once it has finished.
    std::optional<journal::FileError> m_writeError;
    quint64 m_writing = 0; // the revision being written
    quint64 m_writers = 0; // writers started so far
    std::optional<quint64> m_onDisk; // the revision the copy holds; none while there is no copy
    std::optional<quint64> m_discarded;
    std::optional<quint64> m_kept;
    std::vector<std::unique_ptr<QLockFile>> m_supersededLocks;
    QStringList m_supersededFiles;
};

} // namespace app
