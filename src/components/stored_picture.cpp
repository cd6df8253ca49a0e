/*
 * Turns an unpacked RGBA file into a QImage by parsing its text header and copying the pixels
 * behind it. The header yields the size and the pixel offset, and the byte count must agree with
 * both before an image is built. Each failed check ends in a null image, which gives the icon a
 * null pixmap.
 */
#include "components/stored_picture.h"

#include <QFile>
#include <QPixmap>

#include <optional>

namespace components {
namespace {

struct PamHeader
{
    int width = 0;
    int height = 0;
    // Index of the first pixel byte, just past the newline that ends the ENDHDR line.
    qsizetype dataOffset = 0;
};

/// The header lines "WIDTH n", "HEIGHT n", "DEPTH 4", "MAXVAL 255" and an
/// optional TUPLTYPE, in any order, between "P7" and "ENDHDR".
std::optional<PamHeader> readHeader(const QByteArray &file)
{
    PamHeader header;
    int depth = 0;
    int maxValue = 0;
    qsizetype at = 0;
    bool first = true;
    while (at < file.size()) {
        const qsizetype end = file.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        const QByteArray line = file.mid(at, end - at).trimmed();
        at = end + 1;
        if (first) {
            if (line != "P7")
                return std::nullopt;
            first = false;
            continue;
        }
        if (line == "ENDHDR") {
            if (header.width <= 0 || header.height <= 0 || depth != 4 || maxValue != 255)
                return std::nullopt;
            header.dataOffset = at;
            return header;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 2)
            return std::nullopt;
        bool ok = false;
        const int value = words[1].toInt(&ok);
        // Tested before `ok`, because the value here is a word such as RGB_ALPHA, for which
        // toInt() fails.
        if (words[0] == "TUPLTYPE")
            continue;
        if (!ok || value <= 0 || value > 4096)
            return std::nullopt;
        if (words[0] == "WIDTH")
            header.width = value;
        else if (words[0] == "HEIGHT")
            header.height = value;
        else if (words[0] == "DEPTH")
            depth = value;
        else if (words[0] == "MAXVAL")
            maxValue = value;
        else
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QImage readStoredPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto header = readHeader(bytes);
    if (!header)
        return {};
    const qsizetype rowBytes = qsizetype {header->width} * 4;
    // The match is exact, so trailing bytes are refused as well as missing ones: 32 x 32 needs 128
    // * 32 = 4096 bytes.
    if (bytes.size() - header->dataOffset != rowBytes * header->height)
        return {};
    // This constructor only borrows the buffer; copy() gives the result its own pixels before
    // `bytes` is destroyed on return.
    return QImage(reinterpret_cast<const uchar *>(bytes.constData() + header->dataOffset),
        header->width, header->height, rowBytes, QImage::Format_RGBA8888)
        .copy();
}

QIcon programIcon()
{
    return QIcon(QPixmap::fromImage(readStoredPicture(QStringLiteral(":/ICON0.pam"))));
}

} // namespace components
