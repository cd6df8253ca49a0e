#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSessionManager;
class QWidget;

namespace windows {
class LotteryWindow;
}

namespace app {

class RecoveryCopy;

/// Where recovery copies are kept: "recovery" in the user's data folder
/// (QStandardPaths::AppDataLocation), unless set otherwise.
QString recoveryFolder();
/// Keeps recovery copies in `folder` from now on; an empty folder restores
/// the user's data folder.
void setRecoveryFolder(const QString &folder);

/// That no journal's work is lost: asks before a journal with unsaved
/// changes goes with the program, keeps a recovery copy of each such
/// journal meanwhile, and at start offers the copies that a program which
/// ended without closing left behind.
class JournalSafety : public QObject
{
    Q_OBJECT

public:
    /// `owner` (the main window) owns the questions and messages.
    JournalSafety(const std::vector<windows::LotteryWindow *> &windows, QWidget *owner,
        const QString &folder = recoveryFolder());
    ~JournalSafety() override;

    JournalSafety(const JournalSafety &) = delete;
    JournalSafety &operator=(const JournalSafety &) = delete;

    /// At start: offers the copies that no running program keeps, in one
    /// question; restored rows join their windows' journals as unsaved
    /// changes. Asks nothing when there are none.
    void offerRecovery();

    /// Before the program ends: asks about the journals with unsaved
    /// changes, if any, and saves or lets them go as answered. False when
    /// the program is to stay as it was.
    bool mayEnd();

    /// The desktop session ends: the question where `mayAsk`, otherwise
    /// every copy is brought up to date and kept for the next start. False
    /// when the user asked for the session's end to be cancelled.
    bool sessionEnds(bool mayAsk);

    /// The keeper of a window's recovery copy.
    RecoveryCopy &copyOf(const windows::LotteryWindow &window) const;
    const QString &folder() const { return m_folder; }

private:
    struct Kept
    {
        windows::LotteryWindow *window;
        std::unique_ptr<RecoveryCopy> copy;
    };

    std::vector<windows::LotteryWindow *> waitingForAnswer() const;
    void removeUnfinishedCopies() const;
    void writeFailed(const windows::LotteryWindow &window, const QString &message);
    void commitData(QSessionManager &manager);

    QWidget *m_owner;
    QString m_folder;
    std::vector<Kept> m_kept;
    bool m_failureShown = false;
    bool m_asking = false;
};

} // namespace app
