#include "windows/ticket_file_reading.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <string_view>

#include "components/text_codec.h"
#include "windows/ticket_work.h"

namespace windows {
namespace {

QString decoded(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString line = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? components::fromWin1251(bytes) : line;
}

// The texts of the given 1-based lines, in the order asked for (ascending).
std::vector<QString> lineTexts(std::string_view bytes, const std::vector<std::size_t> &wanted)
{
    std::vector<QString> texts;
    std::size_t line = 1;
    std::size_t start = 0;
    for (const std::size_t number : wanted) {
        while (line < number && start < bytes.size()) {
            const std::size_t end = bytes.find('\n', start);
            start = end == std::string_view::npos ? bytes.size() : end + 1;
            ++line;
        }
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view content = bytes.substr(start, end - start);
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        if (line == 1 && content.starts_with("\xEF\xBB\xBF"))
            content.remove_prefix(3);
        constexpr std::size_t kLongest = 200;
        std::size_t cut = std::min(content.size(), kLongest);
        // A UTF-8 character is not cut in two, which would make the whole
        // line read as Windows-1251: its continuation bytes go with it.
        for (int back = 0; cut < content.size() && cut > 0 && back < 3
             && (static_cast<unsigned char>(content[cut]) & 0xC0U) == 0x80U;
             ++back)
            --cut;
        texts.push_back(decoded(content.substr(0, cut)));
    }
    return texts;
}

TicketFileReading ended(TicketFileReading::Outcome outcome, const QString &error = {})
{
    TicketFileReading reading;
    reading.outcome = outcome;
    reading.error = error;
    return reading;
}

} // namespace

TicketFileReading readTicketFileAt(
    QWidget *owner, const QString &path, int ticketSize, int largestNumber)
{
    // A pipe or a device would never end.
    if (!QFileInfo(path).isFile())
        return ended(TicketFileReading::Outcome::NotAFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ended(TicketFileReading::Outcome::CannotOpen, file.errorString());
    TicketFileReading reading;
    reading.outcome = TicketFileReading::Outcome::Read;
    if (static_cast<std::uint64_t>(file.size()) > tickets::kMaxTicketFileBytes) {
        reading.file.problem = tickets::TicketFileProblem::TooLarge;
        return reading;
    }

    QByteArray bytes;
    tickets::Progress progress;
    bool unreadable = false;
    if (!runTicketWork(owner, QString::fromUtf8("Чтение файла билетов…"), progress, [&] {
            bytes = file.read(static_cast<qint64>(tickets::kMaxTicketFileBytes) + 1);
            unreadable = bytes.isNull() && file.error() != QFile::NoError;
            if (!unreadable && !progress.cancelled())
                reading.file = tickets::readTickets(
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                    ticketSize, largestNumber);
        }))
        return ended(TicketFileReading::Outcome::Cancelled);
    if (unreadable)
        return ended(TicketFileReading::Outcome::CannotRead, file.errorString());
    if (static_cast<std::uint64_t>(bytes.size()) > tickets::kMaxTicketFileBytes)
        reading.file.problem = tickets::TicketFileProblem::TooLarge;

    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < std::min(reading.file.skipped.size(), kShownSkipped); ++i)
        lines.push_back(reading.file.skipped[i].line);
    reading.skippedTexts = lineTexts(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), lines);
    return reading;
}

} // namespace windows
