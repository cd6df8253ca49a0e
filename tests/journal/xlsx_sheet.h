#pragma once

// The cells of an XLSX workbook's first sheet, read straight from its ZIP
// archive and XML: what a spreadsheet program sees, on every system the
// tests run on (a Windows test cannot start a Linux reader).

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <map>

namespace xlsx_sheet {

inline std::uint32_t little(const QByteArray &bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// One member of a ZIP archive, by its name in the central directory; empty
/// when it is not there or cannot be inflated.
inline QByteArray zipMember(const QByteArray &zip, const QString &name)
{
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    if (end < 0 || end + 22 > zip.size())
        return {};
    qsizetype entry = little(zip, end + 16, 4);
    const std::uint32_t entries = little(zip, end + 10, 2);
    for (std::uint32_t e = 0; e < entries && entry + 46 <= zip.size(); ++e) {
        const std::uint32_t method = little(zip, entry + 10, 2);
        const std::uint32_t packed = little(zip, entry + 20, 4);
        const std::uint32_t size = little(zip, entry + 24, 4);
        const std::uint32_t nameLength = little(zip, entry + 28, 2);
        const std::uint32_t extra = little(zip, entry + 30, 2);
        const std::uint32_t comment = little(zip, entry + 32, 2);
        const qsizetype local = little(zip, entry + 42, 4);
        if (QString::fromUtf8(zip.mid(entry + 46, nameLength)) == name) {
            const qsizetype data
                = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
            const QByteArray stored = zip.mid(data, packed);
            if (method == 0)
                return stored;
            QByteArray out(static_cast<qsizetype>(size), '\0');
            z_stream stream {};
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return {};
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stored.constData()));
            stream.avail_in = static_cast<uInt>(stored.size());
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            const int result = inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            return result == Z_STREAM_END ? out : QByteArray();
        }
        entry += 46 + nameLength + extra + comment;
    }
    return {};
}

/// A cell: "s" and its text, or "n" and its number as written.
struct Cell
{
    QString type;
    QString value;
    friend bool operator==(const Cell &, const Cell &) = default;
};

inline QString unescaped(QString text)
{
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

/// Every written cell of the first sheet, by its reference ("A1").
inline std::map<QString, Cell> cells(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString xml = QString::fromUtf8(zipMember(file.readAll(), "xl/worksheets/sheet1.xml"));
    static const QRegularExpression cell(R"re(<c r="([A-Z]+[0-9]+)"([^>]*?)(?:/>|>(.*?)</c>))re");
    static const QRegularExpression text(R"re(<t[^>]*>(.*?)</t>)re");
    static const QRegularExpression value(R"re(<v>(.*?)</v>)re");
    std::map<QString, Cell> found;
    for (const QRegularExpressionMatch &m : cell.globalMatch(xml)) {
        const QString body = m.captured(3);
        if (m.captured(2).contains(QStringLiteral("t=\"inlineStr\"")))
            found[m.captured(1)] = {"s", unescaped(text.match(body).captured(1))};
        else if (value.match(body).hasMatch())
            found[m.captured(1)] = {"n", value.match(body).captured(1)};
    }
    return found;
}

} // namespace xlsx_sheet
