#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>

#include "components/user_settings.h"
#include "forecast/lottery_catalogue.h"
#include "test_platform.h"

namespace {

using components::FileKind;

constexpr std::array kKinds = {
    FileKind::Journal,
    FileKind::Archive,
    FileKind::Export,
    FileKind::Report,
    FileKind::Tickets,
};

class UserSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folders.isValid());
        forget();
    }
    void TearDown() override { forget(); }

    static void forget()
    {
        QFile settings(components::settingsLocation());
        settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        settings.remove();
    }

    QString folder(const QString &name) const
    {
        QDir(m_folders.path()).mkpath(name);
        return QDir(m_folders.path()).filePath(name);
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QTemporaryDir m_folders;
};

TEST_F(UserSettings, EachKindOfDialogOpensInTheFolderUsedLastForThatKind)
{
    for (const FileKind kind : kKinds)
        EXPECT_EQ(components::lastFolder(kind), ".");
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        components::rememberFolder(
            kKinds[i], QDir(folder(QString::number(i))).filePath("chosen.txt"));
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(
            QFileInfo(components::lastFolder(kKinds[i])), QFileInfo(folder(QString::number(i))));
    }
}

TEST_F(UserSettings, AFolderThatIsGoneGivesTheFallback)
{
    const QString gone = folder("gone");
    components::rememberFolder(FileKind::Archive, QDir(gone).filePath("draws.csv"));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(components::lastFolder(FileKind::Archive, "/fallback"), "/fallback");
}

TEST_F(UserSettings, AWindowComesBackWhereItWasLeft)
{
    QRect left; // the frame's place, the size inside it
    {
        QWidget window;
        components::keepWindowGeometry(window, "statistics");
        window.resize(320, 240);
        window.move(available().topLeft() + QPoint(40, 60));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        left = QRect(window.pos(), window.size());
        window.close();
    }
    EXPECT_EQ(left, QRect(available().topLeft() + QPoint(40, 60), QSize(320, 240)));
    QWidget window;
    window.resize(500, 400);
    components::keepWindowGeometry(window, "statistics");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(QRect(window.pos(), window.size()), left);

    QWidget other;
    other.resize(500, 400);
    EXPECT_FALSE(components::restoreWindowGeometry(other, "import"));
    EXPECT_EQ(other.size(), QSize(500, 400));
}

TEST_F(UserSettings, AWindowIsRestoredOntoTheScreen)
{
    const QRect screen = available();
    struct Case
    {
        const char *name;
        QRect stored;
    };
    const std::array cases = {
        Case {"beyond the right and bottom edges",
            QRect(screen.right() + 500, screen.bottom() + 500, 300, 200)},
        Case {"beyond the left and top edges", QRect(-5000, -5000, 300, 200)},
        Case {"larger than the screen", QRect(screen.topLeft(), screen.size() * 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget stored;
        stored.setGeometry(c.stored);
        components::saveWindowGeometry(stored, "wheel");
        QWidget window;
        ASSERT_TRUE(components::restoreWindowGeometry(window, "wheel"));
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << window.frameGeometry().x() << "," << window.frameGeometry().y();
        EXPECT_LE(window.width(), c.stored.width());
    }
}

TEST_F(UserSettings, KeepsPlainValuesPerLottery)
{
    components::setLotteryValue("6-45", "prizes", "3:100 4:1000");
    components::setLotteryNumber("6-45", "pool", 12);
    components::setLotteryNumber("5-36", "pool", 9);
    EXPECT_EQ(components::lotteryValue("6-45", "prizes"), "3:100 4:1000");
    EXPECT_EQ(components::lotteryValue("6-49", "prizes", "none"), "none");
    EXPECT_EQ(components::lotteryNumber("6-45", "pool", 0, 7, 45), 12);
    EXPECT_EQ(components::lotteryNumber("5-36", "pool", 0, 7, 36), 9);
    // A value outside what the caller takes is as good as none.
    EXPECT_EQ(components::lotteryNumber("6-45", "pool", 7, 20, 45), 7);
    EXPECT_EQ(components::lotteryNumber("6-45", "prizes", 7, 0, 100), 7);
}

TEST_F(UserSettings, TheWindowsOfOneLotteryShareItsKey)
{
    QStringList keys;
    for (const forecast::LotteryWindowSpec &lottery : forecast::lotteryCatalogue())
        keys << components::lotteryKey(lottery);
    EXPECT_EQ(
        keys, QStringList({"5-36", "mini-5-36", "6-45", "6-56", "5-36", "6-45", "6-49", "6-56"}));
}

// A store that is damaged, cannot be written or cannot be read at all gives
// the fallbacks and takes what is set without a word; the program goes on.
TEST_F(UserSettings, ADamagedStoreGivesTheFallbacks)
{
    const QString location = components::settingsLocation();
    QDir().mkpath(QFileInfo(location).path());
    QFile damaged(location);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(
        "\x00\xff[folders\n=journal=@Rect(\x01\n[windows]]\nwheel\\geometry=@Variant(\xff\xfe",
        60));
    damaged.close();

    EXPECT_EQ(components::lastFolder(FileKind::Journal), ".");
    EXPECT_EQ(components::lotteryValue("6-45", "prizes", "none"), "none");
    QWidget window;
    window.resize(200, 100);
    EXPECT_FALSE(components::restoreWindowGeometry(window, "wheel"));
    EXPECT_EQ(window.size(), QSize(200, 100));

    components::setLotteryNumber("6-45", "pool", 12);
    components::rememberFolder(FileKind::Journal, QDir(folder("j")).filePath("a.txt"));
    const int pool = components::lotteryNumber("6-45", "pool", 0, 7, 45);
    EXPECT_TRUE(pool == 12 || pool == 0) << pool;
}

TEST_F(UserSettings, AReadOnlyStoreIsReadAndNeverDamaged)
{
    components::setLotteryValue("6-45", "prizes", "3:100");
    const QString location = components::settingsLocation();
    QFile file(location);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(components::lotteryValue("6-45", "prizes"), "3:100");
    components::setLotteryValue("6-45", "prizes", "4:1000");
    const QString tickets = folder("t");
    components::rememberFolder(FileKind::Tickets, QDir(tickets).filePath("t.txt"));
    // The file keeps its bytes; only whoever may write every file (root, an
    // administrator) writes this one too, and then whole.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    if (file.readAll() != before) {
        EXPECT_TRUE(QFileInfo(location).isWritable() || test_support::runsUnderWine());
        EXPECT_EQ(components::lotteryValue("6-45", "prizes"), "4:1000");
        EXPECT_EQ(QFileInfo(components::lastFolder(FileKind::Tickets)), QFileInfo(tickets));
    }
}

// A store that can be neither read nor written while the program runs (on
// Windows another program holds it) gives what it can and keeps what it held.
TEST_F(UserSettings, AnUnreadableStoreNeverStopsTheProgramAndKeepsItsValues)
{
    components::setLotteryValue("6-45", "prizes", "3:100");
    components::rememberFolder(FileKind::Report, QDir(folder("r")).filePath("r.csv"));
    const QString later = folder("s");
    {
        test_support::UnreadableFile unreadable(components::settingsLocation());
        components::setLotteryValue("6-45", "prizes", "4:1000");
        components::rememberFolder(FileKind::Report, QDir(later).filePath("s.csv"));
        const QString prizes = components::lotteryValue("6-45", "prizes", "none");
        EXPECT_TRUE(prizes == "3:100" || prizes == "4:1000" || prizes == "none")
            << prizes.toStdString();
        QWidget window;
        window.resize(200, 100);
        components::keepWindowGeometry(window, "wheel");
        window.show();
        window.close();
    }
    const QString prizes = components::lotteryValue("6-45", "prizes");
    EXPECT_TRUE(prizes == "3:100" || prizes == "4:1000") << prizes.toStdString();
    const QFileInfo report(components::lastFolder(FileKind::Report));
    EXPECT_TRUE(report == QFileInfo(folder("r")) || report == QFileInfo(folder("s")));
}

} // namespace
