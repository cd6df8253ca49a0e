#include "components/user_settings.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "components/window_frame.h"
#include "forecast/lottery_catalogue.h"

namespace components {
namespace {

constexpr std::array kFolderKeys = {
    "journal",
    "archive",
    "export",
    "report",
    "tickets",
};

std::unique_ptr<QSettings> store()
{
    // The default format is the platform's own; tests set it to a file.
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope,
        QStringLiteral("zenta-loto"), QStringLiteral("zenta-loto"));
}

QString folderKey(FileKind kind)
{
    return QStringLiteral("folders/")
        + QLatin1String(kFolderKeys.at(static_cast<std::size_t>(kind)));
}

QString geometryKey(const QString &key)
{
    return QStringLiteral("windows/") + key + QStringLiteral("/geometry");
}

QString lotteryPath(const QString &lottery, const QString &key)
{
    return QStringLiteral("lotteries/") + lottery + QLatin1Char('/') + key;
}

/// A stored text, or nothing for a value of another kind (a damaged store).
std::optional<QString> storedText(const QString &key)
{
    const QVariant value = store()->value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

/// Stores the window's size and place when it is hidden or closed.
class GeometryKeeper : public QObject
{
public:
    GeometryKeeper(QWidget &window, QString key)
        : QObject(&window)
        , m_key(std::move(key))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isVisible() || event->type() == QEvent::Hide)
                saveWindowGeometry(*window, m_key);
        }
        return false;
    }

private:
    QString m_key;
};

} // namespace

QString settingsLocation()
{
    return store()->fileName();
}

QString lastFolder(FileKind kind, const QString &fallback)
{
    const std::optional<QString> folder = storedText(folderKey(kind));
    if (!folder || folder->isEmpty() || !QFileInfo(*folder).isDir())
        return fallback;
    return *folder;
}

void rememberFolder(FileKind kind, const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    const QFileInfo chosen(chosenFile);
    const QString folder = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
    store()->setValue(folderKey(kind), QDir::cleanPath(folder));
}

QRect keptInside(const QRect &wanted, const QRect &available)
{
    QRect kept(wanted.topLeft(),
        QSize(std::min(wanted.width(), available.width()),
            std::min(wanted.height(), available.height())));
    kept.moveLeft(std::clamp(kept.left(), available.left(), available.right() - kept.width() + 1));
    kept.moveTop(std::clamp(kept.top(), available.top(), available.bottom() - kept.height() + 1));
    return kept;
}

bool restoreWindowGeometry(QWidget &window, const QString &key)
{
    const QVariant value = store()->value(geometryKey(key));
    if (!value.isValid() || value.typeId() != QMetaType::QRect)
        return false;
    const QRect stored = value.toRect();
    if (!stored.isValid())
        return false;
    // A screen that has gone (a second monitor unplugged) leaves the window
    // on the one that holds most of it, or on the primary one.
    QScreen *screen = QGuiApplication::screenAt(stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // The place is the frame's; the frame and the caption bar stay on the
    // screen too, so that the window can still be taken and moved.
    const QRect available = screen->availableGeometry().adjusted(
        0, 0, -2 * kFrameMetrics.border, -2 * kFrameMetrics.border - kFrameMetrics.caption);
    if (available.isEmpty())
        return false;
    QRect kept = keptInside(stored, available);
    kept.setSize(kept.size().expandedTo(window.minimumSize()).boundedTo(window.maximumSize()));
    window.resize(kept.size());
    window.move(kept.topLeft());
    return true;
}

void saveWindowGeometry(const QWidget &window, const QString &key)
{
    // The place of the frame and the size inside it, as move() and resize()
    // take them back; a maximised window comes back at the size it had before.
    const QRect normal = window.normalGeometry();
    const QSize size = window.isMaximized() && normal.isValid() ? normal.size() : window.size();
    store()->setValue(geometryKey(key), QRect(window.pos(), size));
}

void keepWindowGeometry(QWidget &window, const QString &key)
{
    restoreWindowGeometry(window, key);
    new GeometryKeeper(window, key); // a child of the window
}

QString lotteryKey(const forecast::LotteryWindowSpec &lottery)
{
    const QString numbers = QString::number(lottery.positions) + QLatin1Char('-')
        + QString::number(lottery.largestNumber);
    return lottery.rule == forecast::RuleKind::CyclicShift ? QStringLiteral("mini-") + numbers
                                                           : numbers;
}

QString lotteryValue(const QString &lottery, const QString &key, const QString &fallback)
{
    return storedText(lotteryPath(lottery, key)).value_or(fallback);
}

int lotteryNumber(
    const QString &lottery, const QString &key, int fallback, int minimum, int maximum)
{
    const std::optional<QString> text = storedText(lotteryPath(lottery, key));
    if (!text)
        return fallback;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok && value >= minimum && value <= maximum ? value : fallback;
}

void setLotteryValue(const QString &lottery, const QString &key, const QString &value)
{
    store()->setValue(lotteryPath(lottery, key), value);
}

void setLotteryNumber(const QString &lottery, const QString &key, int value)
{
    setLotteryValue(lottery, key, QString::number(value));
}

} // namespace components
