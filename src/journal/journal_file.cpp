#include "journal/draw_journal.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace journal {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// The file is written in pieces of about this size, so a large journal
// never needs a second copy of itself in memory.
constexpr std::size_t WriteChunk = std::size_t {1} << 20;
// Files whose size is unknown (devices, pipes) are read in steps of this size.
constexpr std::size_t ReadStep = std::size_t {64} * 1024;

QString saveFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось сохранить журнал в файл «%1»: %2.").arg(path, reason);
}

QString loadFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось открыть журнал «%1»: %2.").arg(path, reason);
}

// What a failed write says to the user; errno is the one the failing
// call left behind.
QString writeReason(int error, const QFileDevice &file)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("нет папки, в которой он должен лежать");
    case ENOTDIR:
        return QStringLiteral("в пути к нему стоит файл, а не папка");
    case EISDIR:
        return QStringLiteral("на этом месте находится папка");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске нет места");
    case EFBIG:
        return QStringLiteral("файл слишком велик для этого диска");
    default:
        return file.errorString();
    }
}

QString readReason(int error, const QString &path, const QFileDevice &file)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("это папка, а не файл");
    switch (error) {
    case ENOENT:
        return QStringLiteral("такого файла нет");
    case ENOTDIR:
        return QStringLiteral("в пути к нему стоит файл, а не папка");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на чтение");
    case EIO:
        return QStringLiteral("ошибка чтения с диска");
    default:
        return file.errorString();
    }
}

// Collects the file text in one buffer and hands it on whenever the
// buffer is full, so a large journal is written in a few big pieces and
// never needs a second copy of itself in memory. After the first failed
// write nothing more is written.
class FileText
{
public:
    using Write = std::function<bool(std::string_view)>;

    explicit FileText(Write write)
        : m_write(std::move(write))
        , m_buffer(std::make_unique_for_overwrite<char[]>(WriteChunk))
    { }

    void append(std::string_view text)
    {
        if (text.size() <= WriteChunk - m_used) {
            if (!text.empty())
                std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
            m_used += text.size();
        } else {
            appendLong(text);
        }
    }

    void appendTabs(std::size_t count)
    {
        while (count > WriteChunk - m_used) {
            const std::size_t room = WriteChunk - m_used;
            std::memset(m_buffer.get() + m_used, '\t', room);
            m_used = WriteChunk;
            count -= room;
            flush();
        }
        std::memset(m_buffer.get() + m_used, '\t', count);
        m_used += count;
    }

    bool failed() const { return m_failed; }

    /// Writes what is left; false if any write failed.
    bool finish()
    {
        flush();
        return !m_failed;
    }

private:
    void flush()
    {
        if (m_used > 0 && !m_failed)
            m_failed = !m_write(std::string_view(m_buffer.get(), m_used));
        m_used = 0;
    }

    // A text that does not fit goes through in one piece once the buffer
    // is out of the way, rather than through the buffer in slices.
    void appendLong(std::string_view text)
    {
        flush();
        if (text.size() < WriteChunk) {
            std::memcpy(m_buffer.get(), text.data(), text.size());
            m_used = text.size();
        } else if (!m_failed) {
            m_failed = !m_write(text);
        }
    }

    Write m_write;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};

// The number of TABs in a text, eight bytes at a time: a row is written
// straight from its stored text when that already holds one TAB fewer
// than the journal has columns.
std::size_t countTabs(std::string_view text)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7F;
    // The high bit of exactly those bytes of the word that are TABs.
    const auto tabBits = [](const char *bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        const std::uint64_t x = word ^ (Ones * '\t');
        return ~(((x & Low7) + Low7) | x | Low7);
    };
    // Sums the high bits of the eight bytes.
    const auto count
        = [](std::uint64_t bits) { return static_cast<std::size_t>(((bits >> 7) * Ones) >> 56); };
    const std::size_t size = text.size();
    const char *const p = text.data();
    if (size < sizeof(std::uint64_t))
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t'));
    std::size_t tabs = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t))
        tabs += count(tabBits(p + at));
    // The last word ends with the text; the bytes of it that were counted
    // already are shifted out.
    if (at < size) {
        const std::size_t counted = at + sizeof(std::uint64_t) - size;
        const std::uint64_t bits = tabBits(p + size - sizeof(std::uint64_t));
        if constexpr (std::endian::native == std::endian::little)
            tabs += count(bits >> (8 * counted));
        else
            tabs += count(bits << (8 * counted));
    }
    return tabs;
}

} // namespace

// The file format in both directions; a friend of DrawJournal, so that
// rows go between the file and the journal without being cut into cells.
struct FileFormat
{
    static void write(const DrawJournal &journal, FileText &out)
    {
        const std::size_t columns = journal.m_columns.size();
        for (std::size_t column = 0; column < columns; ++column) {
            if (column > 0)
                out.append("\t");
            out.append(journal.m_columns[column].caption);
        }
        out.append(LineEnd);
        // A journal without columns is written as its (empty) header alone.
        if (columns == 0)
            return;

        std::vector<std::size_t> edited;
        edited.reserve(journal.m_edited.size());
        for (const auto &entry : journal.m_edited)
            edited.push_back(entry.first);
        std::sort(edited.begin(), edited.end());
        auto nextEdited = edited.begin();

        // Rows come in runs that were added under the same number of columns.
        const std::vector<DrawJournal::CellLimit> &limits = journal.m_limits;
        const std::size_t rowCount = journal.m_rows.size();
        for (std::size_t run = 0; run < limits.size() && !out.failed(); ++run) {
            const std::size_t end = run + 1 < limits.size() ? limits[run + 1].firstRow : rowCount;
            const std::size_t kept = std::min(limits[run].columns, columns);
            for (std::size_t row = limits[run].firstRow; row < end && !out.failed(); ++row) {
                if (nextEdited != edited.end() && *nextEdited == row) {
                    writeCells(journal.m_edited.at(row), columns, out);
                    ++nextEdited;
                } else {
                    const DrawJournal::Row &stored = journal.m_rows[row];
                    writeStored(std::string_view(stored.text, stored.size), kept, columns, out);
                }
                out.append(LineEnd);
            }
        }
    }

    static DrawJournal fromBytes(std::unique_ptr<char[]> bytes, std::size_t size)
    {
        DrawJournal journal;
        journal.adoptFileText(std::move(bytes), size);
        return journal;
    }

private:
    // A row as stored is its cells between TABs; of them the first `kept`
    // count, and the TABs of missing cells are added.
    static void writeStored(
        std::string_view text, std::size_t kept, std::size_t columns, FileText &out)
    {
        const std::size_t tabs = countTabs(text);
        if (tabs < kept) {
            out.append(text);
            out.appendTabs(columns - 1 - tabs);
            return;
        }
        std::size_t end = 0;
        for (std::size_t piece = 0; piece < kept; ++piece)
            end = text.find('\t', piece == 0 ? 0 : end + 1);
        out.append(text.substr(0, end));
        out.appendTabs(columns - std::max<std::size_t>(kept, 1));
    }

    // A row changed by setCell keeps all its cells aside.
    static void writeCells(
        const std::vector<std::string> &cells, std::size_t columns, FileText &out)
    {
        for (std::size_t column = 0; column < columns; ++column) {
            if (column > 0)
                out.append("\t");
            if (column < cells.size())
                out.append(cells[column]);
        }
    }
};

std::string journalFileText(const DrawJournal &journal)
{
    std::string text;
    FileText out([&text](std::string_view bytes) {
        text += bytes;
        return true;
    });
    FileFormat::write(journal, out);
    out.finish();
    return text;
}

DrawJournal journalFromFileText(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    auto copy = std::make_unique_for_overwrite<char[]>(bytes.size());
    if (!bytes.empty())
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    return FileFormat::fromBytes(std::move(copy), bytes.size());
}

std::optional<FileError> saveJournal(const DrawJournal &journal, const QString &path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return FileError {saveFailure(path, writeReason(EISDIR, QFile()))};

    // A device such as /dev/null or /dev/full is written in place: putting
    // a new file there would replace the device itself.
    std::error_code ignored;
    const auto status = std::filesystem::status(QFile::encodeName(path).toStdString(), ignored);
    const bool device
        = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);

    // Everything else goes to a temporary file beside the target, which
    // replaces the target only once it is complete.
    std::unique_ptr<QFileDevice> file;
    if (device)
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);

    errno = 0;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        int error = errno;
        if (error == 0 && target.exists() && !target.isWritable())
            error = EACCES;
        return FileError {saveFailure(path, writeReason(error, *file))};
    }
    errno = 0;
    FileText text([&file](std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        return file->write(bytes.data(), size) == size;
    });
    FileFormat::write(journal, text);
    if (!text.finish())
        return FileError {saveFailure(path, writeReason(errno, *file))};

    errno = 0;
    bool written = true;
    if (auto *saveFile = dynamic_cast<QSaveFile *>(file.get())) {
        written = saveFile->commit();
    } else {
        file->close();
        written = file->error() == QFile::NoError;
    }
    if (!written)
        return FileError {saveFailure(path, writeReason(errno, *file))};
    return std::nullopt;
}

std::optional<FileError> loadJournal(DrawJournal &journal, const QString &path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileError {loadFailure(path, readReason(errno, path, file))};

    // Everything from the first NUL on is ignored, so reading stops there:
    // that also keeps an endless device such as /dev/zero from filling memory.
    const qint64 known = file.size();
    std::size_t capacity = known > 0 ? static_cast<std::size_t>(known) + 1 : ReadStep;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            const std::size_t grown = capacity * 2;
            auto larger = std::make_unique_for_overwrite<char[]>(grown);
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
            capacity = grown;
        }
        errno = 0;
        const qint64 read = file.read(bytes.get() + size, static_cast<qint64>(capacity - size));
        if (read < 0)
            return FileError {loadFailure(path, readReason(errno, path, file))};
        if (read == 0)
            break;
        const auto *nul = static_cast<const char *>(
            std::memchr(bytes.get() + size, '\0', static_cast<std::size_t>(read)));
        if (nul != nullptr) {
            size = static_cast<std::size_t>(nul - bytes.get());
            break;
        }
        size += static_cast<std::size_t>(read);
    }
    // Text cut short by a NUL keeps no memory for the ignored rest.
    if (size < capacity / 2) {
        auto fitted = std::make_unique_for_overwrite<char[]>(size);
        if (size > 0)
            std::memcpy(fitted.get(), bytes.get(), size);
        bytes = std::move(fitted);
    }
    journal = FileFormat::fromBytes(std::move(bytes), size);
    return std::nullopt;
}

} // namespace journal
