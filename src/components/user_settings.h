#pragma once

#include <QString>

class QRect;
class QWidget;

namespace forecast {
struct LotteryWindowSpec;
}

namespace components {

/// What the program remembers between runs for the user: the last folder of
/// each kind of file dialog, the size and place of the added windows, and
/// plain choices per lottery. Kept with QSettings where the platform keeps a
/// user's settings (the registry on Windows, ~/.config/zenta-loto on Linux),
/// never in a journal's file. A store that cannot be read gives the
/// fallbacks; one that cannot be written forgets; neither is ever an error
/// the user sees, and nothing here holds journal data.
///
/// Tests point the store elsewhere with QSettings::setDefaultFormat and
/// QSettings::setPath: every call here opens the default format's store.

/// Where the store keeps its values: a file, or a registry key on Windows.
QString settingsLocation();

/// The kinds of file dialog; each remembers its own last folder.
enum class FileKind {
    Journal, ///< "Открыть" and "Сохранить" of the lottery windows
    Archive, ///< "Импорт тиражей…"
    Export, ///< CSV, XLSX and PDF of the journal
    Report, ///< reports of the analysis windows
    Tickets, ///< ticket files of the wheel and ticket check windows
};

/// The folder a file of this kind was last chosen in, if it still exists;
/// otherwise `fallback`.
QString lastFolder(FileKind kind, const QString &fallback = QStringLiteral("."));

/// Remembers the folder of `chosenFile`, a file just chosen in a dialog of
/// this kind (or the folder itself, when a folder was chosen).
void rememberFolder(FileKind kind, const QString &chosenFile);

/// Gives `window` (a top-level window) the size and place stored under
/// `key`, moved and if need be shrunk onto the screen's available area;
/// false, and the window as it was, when nothing usable is stored.
bool restoreWindowGeometry(QWidget &window, const QString &key);

/// Stores the size and place of `window` under `key`.
void saveWindowGeometry(const QWidget &window, const QString &key);

/// Restores the window's size and place now and stores them again each time
/// the window is hidden or closed, for the window's life.
void keepWindowGeometry(QWidget &window, const QString &key);

/// `wanted` moved, and shrunk where it is larger, so that it lies inside
/// `available`. Stored places are the frame's (pos()), sizes the client's.
QRect keptInside(const QRect &wanted, const QRect &available);

/// The key of a lottery that its values are kept under: "5-36",
/// "mini-5-36", "6-45", "6-49", "6-56"; the forecast and the exclusion
/// window of one lottery share it.
QString lotteryKey(const forecast::LotteryWindowSpec &lottery);

/// A plain value kept for a lottery under `key`, or `fallback` when none
/// is stored or it cannot be read as text.
QString lotteryValue(const QString &lottery, const QString &key, const QString &fallback = {});

/// The same as a whole number within [minimum, maximum]; `fallback` for
/// anything else.
int lotteryNumber(
    const QString &lottery, const QString &key, int fallback, int minimum, int maximum);

/// Keeps `value` for a lottery under `key`.
void setLotteryValue(const QString &lottery, const QString &key, const QString &value);
void setLotteryNumber(const QString &lottery, const QString &key, int value);

} // namespace components
