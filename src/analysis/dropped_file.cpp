#include "analysis/dropped_file.h"

#include <QFile>

#include <array>
#include <vector>

namespace analysis {
namespace {

// The longest header line looked at: a journal of many columns writes a
// longer one, but its first captions already tell.
constexpr qint64 kLookedAt = qint64 {64} * 1024;

/// A caption without the width a header may give it ("1=40").
std::string_view captionOf(std::string_view piece)
{
    return piece.substr(0, piece.find('='));
}

} // namespace

bool isJournalHeader(std::string_view start)
{
    const std::size_t end = start.find('\r');
    if (end == std::string_view::npos)
        return false;
    const std::string_view line = start.substr(0, end);
    if (line.find('\n') != std::string_view::npos || line.find('\t') == std::string_view::npos)
        return false;
    std::vector<std::string_view> captions;
    for (std::size_t from = 0;;) {
        const std::size_t tab = line.find('\t', from);
        captions.push_back(captionOf(line.substr(from, tab - from)));
        if (tab == std::string_view::npos)
            break;
        from = tab + 1;
    }
    // "Тираж№" and "тираж№" in Windows-1251.
    constexpr std::array<std::string_view, 2> kDrawCaptions
        = {"\xD2\xE8\xF0\xE0\xE6\xB9", "\xF2\xE8\xF0\xE0\xE6\xB9"};
    const std::string_view last = captions.back().empty() && captions.size() > 1
        ? captions[captions.size() - 2]
        : captions.back();
    return (captions[0] == "1" && captions[1] == "2") || last == kDrawCaptions[0]
        || last == kDrawCaptions[1];
}

DroppedFileKind droppedFileKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DroppedFileKind::Archive;
    const QByteArray start = file.read(kLookedAt);
    return isJournalHeader({start.constData(), static_cast<std::size_t>(start.size())})
        ? DroppedFileKind::Journal
        : DroppedFileKind::Archive;
}

} // namespace analysis
