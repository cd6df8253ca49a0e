#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "components/stored_picture.h"

namespace {

using components::readStoredPicture;

// The unpacked pictures hold exactly the pixels of the drawn PNG files.
TEST(StoredPicture, HoldsThePixelsOfTheDrawnPictures)
{
    for (const char *name : {"ICON0", "BITMAP0"}) {
        SCOPED_TRACE(name);
        const QImage packed = QImage(QStringLiteral(ZL_RESOURCES_DIR "/%1.png").arg(name))
                                  .convertToFormat(QImage::Format_RGBA8888);
        const QImage stored = readStoredPicture(QStringLiteral(":/%1.pam").arg(name));
        ASSERT_FALSE(packed.isNull());
        EXPECT_EQ(stored, packed);
    }
    EXPECT_EQ(readStoredPicture(QStringLiteral(":/ICON0.pam")).size(), QSize(32, 32));
    EXPECT_EQ(components::programIcon().availableSizes(), QList<QSize> {QSize(32, 32)});
}

TEST(StoredPicture, AnythingButAnRgbaPamGivesNoPicture)
{
    const QByteArray pixel("\x10\x20\x30\x40", 4);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"another netpbm kind", "P6\n1 1\n255\n\x10\x20\x30"},
        {"three channels", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nENDHDR\n\x10\x20\x30"},
        {"sixteen bits", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 65535\nENDHDR\n" + pixel + pixel},
        {"no end of header", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\n" + pixel},
        {"no width", "P7\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\n" + pixel},
        {"a byte short",
            "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\n" + pixel + pixel.left(3)},
        {"a byte over", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\n" + pixel + "x"},
        {"an unknown line",
            "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nCOLOUR red\nENDHDR\n" + pixel},
        {"empty", ""},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(dir.filePath("picture.pam"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_TRUE(readStoredPicture(file.fileName()).isNull());
    }
    EXPECT_TRUE(readStoredPicture(dir.filePath("missing.pam")).isNull());

    // The same pixel with a proper header, comments and a type line reads.
    QFile file(dir.filePath("picture.pam"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("P7\n# one pixel\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n"
               "ENDHDR\n"
        + pixel);
    file.close();
    const QImage one = readStoredPicture(file.fileName());
    ASSERT_EQ(one.size(), QSize(1, 1));
    EXPECT_EQ(one.pixelColor(0, 0), QColor(0x10, 0x20, 0x30, 0x40));
}

} // namespace
