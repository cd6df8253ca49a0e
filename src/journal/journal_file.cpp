#include "journal/draw_journal.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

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

} // namespace

// The file format in both directions; a friend of DrawJournal, so that
// rows go between the file and the journal without being cut into cells.
struct FileFormat
{
    // Appends the lines from `row` on until `out` holds at least `budget`
    // bytes; returns the first row not yet written.
    static std::size_t appendRows(
        const DrawJournal &journal, std::size_t row, std::string &out, std::size_t budget)
    {
        // A journal without columns is written as its (empty) header alone.
        if (journal.columnCount() == 0)
            return journal.rowCount();
        for (; row < journal.rowCount() && out.size() < budget; ++row) {
            journal.appendFileLine(row, out);
            out += LineEnd;
        }
        return row;
    }

    static void appendHeader(const DrawJournal &journal, std::string &out)
    {
        for (std::size_t column = 0; column < journal.columnCount(); ++column) {
            if (column > 0)
                out += '\t';
            out += journal.column(column).caption;
        }
        out += LineEnd;
    }

    static DrawJournal fromBytes(std::unique_ptr<char[]> bytes, std::size_t size)
    {
        DrawJournal journal;
        journal.adoptFileText(std::move(bytes), size);
        return journal;
    }
};

std::string journalFileText(const DrawJournal &journal)
{
    std::string text;
    FileFormat::appendHeader(journal, text);
    FileFormat::appendRows(journal, 0, text, std::string::npos);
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

namespace {

// Writes the whole file text in chunks; false at the first failed write.
bool writeJournal(const DrawJournal &journal, QFileDevice &file)
{
    std::string chunk;
    chunk.reserve(WriteChunk + 4096);
    FileFormat::appendHeader(journal, chunk);
    std::size_t row = 0;
    do {
        row = FileFormat::appendRows(journal, row, chunk, WriteChunk);
        const auto size = static_cast<qint64>(chunk.size());
        if (file.write(chunk.data(), size) != size)
            return false;
        chunk.clear();
    } while (row < journal.rowCount());
    return true;
}

} // namespace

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
    if (!writeJournal(journal, *file))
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
