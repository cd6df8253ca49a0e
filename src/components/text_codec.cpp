/*
 * Converts between Windows-1251 bytes and UTF-16 one unit at a time, so both directions keep the
 * length. Values below 0x80 pass unchanged. The upper half uses one shared table, indexed directly
 * for decoding and inverted into a hash for encoding.
 */
#include "components/text_codec.h"

#include <QHash>
#include <QString>

#include "journal/win1251.h"

namespace components {
namespace {

const QHash<char16_t, char> &highHalfBytes()
{
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> map;
        for (std::size_t i = 0; i < journal::Win1251HighHalf.size(); ++i)
            map.insert(journal::Win1251HighHalf[i], static_cast<char>(0x80 + i));
        return map;
    }();
    return bytes;
}

} // namespace

QString fromWin1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Where char is signed, byte 0xC0 would be -64 and pass the test for values below 0x80;
        // unsigned, it picks table entry 0x40.
        const auto b = static_cast<unsigned char>(c);
        *out++ = b < 0x80 ? QChar(b) : QChar(journal::Win1251HighHalf[b - 0x80U]);
    }
    return text;
}

std::string toWin1251(const QString &text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const auto &high = highHalfBytes();
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            bytes.push_back(static_cast<char>(u));
            continue;
        }
        const auto it = high.constFind(u);
        bytes.push_back(it == high.cend() ? '?' : it.value());
    }
    return bytes;
}

} // namespace components
