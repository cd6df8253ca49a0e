#include "journal/draw_journal.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace journal {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// The file is written in steps of about this size, mostly straight from
// the rows' storage, so a large journal never needs a second copy of itself.
constexpr std::size_t WriteChunk = std::size_t {1} << 20;
// Texts shorter than this are copied into the file buffer of this size;
// longer ones are written from where they lie. One gathered write takes
// at most this many pieces (the system's limit).
constexpr std::size_t CopiedPiece = 256;
constexpr std::size_t BufferSize = std::size_t {64} * 1024;
constexpr std::size_t MaxPieces = 1024;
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

// Gathers the file text as a list of pieces and hands them on about a
// megabyte at a time, for one gathered write each. Long texts are referred
// to where they lie (row texts, captions, edited cells: nothing changes
// them while the file is written); short ones and the TABs of missing
// cells are copied into a small buffer. After the first failed write
// nothing more is written.
class FileText
{
public:
    using Write = std::function<bool(std::span<const std::string_view>)>;

    explicit FileText(Write write)
        : m_write(std::move(write))
        , m_buffer(std::make_unique_for_overwrite<char[]>(BufferSize))
    {
        m_pieces.reserve(MaxPieces);
    }

    void append(std::string_view text)
    {
        if (text.size() >= CopiedPiece) {
            m_pieces.push_back(text);
            queued(text.size());
        } else if (!text.empty()) {
            std::memcpy(room(text.size()), text.data(), text.size());
            queued(text.size());
        }
    }

    void appendTabs(std::size_t count)
    {
        while (count > 0) {
            const std::size_t part = std::min(count, BufferSize);
            std::memset(room(part), '\t', part);
            queued(part);
            count -= part;
        }
    }

    bool failed() const { return m_failed; }

    /// Writes what is left; false if any write failed.
    bool finish()
    {
        flush();
        return !m_failed;
    }

private:
    // Space for `size` bytes at the end of the buffer, counted as part of
    // the last piece when that ends there already.
    char *room(std::size_t size)
    {
        if (size > BufferSize - m_used || m_pieces.size() == MaxPieces)
            flush();
        char *const at = m_buffer.get() + m_used;
        m_used += size;
        if (!m_pieces.empty() && m_pieces.back().data() + m_pieces.back().size() == at)
            m_pieces.back()
                = std::string_view(m_pieces.back().data(), m_pieces.back().size() + size);
        else
            m_pieces.emplace_back(at, size);
        return at;
    }

    void queued(std::size_t size)
    {
        m_queued += size;
        if (m_queued >= WriteChunk || m_pieces.size() == MaxPieces)
            flush();
    }

    void flush()
    {
        if (!m_pieces.empty() && !m_failed)
            m_failed = !m_write(m_pieces);
        m_pieces.clear();
        m_used = 0;
        m_queued = 0;
    }

    Write m_write;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    std::vector<std::string_view> m_pieces;
    std::size_t m_queued = 0;
    bool m_failed = false;
};

// Writes the pieces in order with as few calls as the system allows.
bool writePieces(int fd, std::span<const std::string_view> pieces)
{
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::string_view piece : pieces)
        vectors.push_back({const_cast<char *>(piece.data()), piece.size()});
    std::size_t next = 0;
    while (next < vectors.size()) {
        const ssize_t written = ::writev(fd, vectors.data() + next,
            static_cast<int>(std::min<std::size_t>(vectors.size() - next, MaxPieces)));
        if (written < 0 && errno == EINTR)
            continue;
        // Nothing written of what is left is a failure too, not a reason to try forever.
        if (written <= 0)
            return false;
        // A short write goes on from the first byte not written.
        auto left = static_cast<std::size_t>(written);
        while (next < vectors.size() && left >= vectors[next].iov_len)
            left -= vectors[next++].iov_len;
        if (next < vectors.size()) {
            vectors[next].iov_base = static_cast<char *>(vectors[next].iov_base) + left;
            vectors[next].iov_len -= left;
        }
    }
    return true;
}

// A named pipe or a socket would block the window until some other program
// answers on it, so it is refused before it is opened.
bool isPipeOrSocket(const QString &path)
{
    std::error_code ignored;
    const auto status = std::filesystem::status(QFile::encodeName(path).toStdString(), ignored);
    return std::filesystem::is_fifo(status) || std::filesystem::is_socket(status);
}

QString pipeReason()
{
    return QStringLiteral("это канал, а не файл");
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

        std::vector<std::size_t> editedRows;
        editedRows.reserve(journal.m_edited.size());
        for (const auto &entry : journal.m_edited)
            editedRows.push_back(entry.first);
        std::sort(editedRows.begin(), editedRows.end());
        auto nextEdited = editedRows.begin();

        // Rows whose lines, CR LF included, lie back to back in memory are
        // written as one piece of up to about a megabyte. A run never spans
        // two blocks of row texts: separate allocations never touch.
        std::string_view run;
        const auto extendRun = [&](const char *line, std::size_t size) {
            if (!run.empty() && line == run.data() + run.size() && run.size() < WriteChunk) {
                run = std::string_view(run.data(), run.size() + size);
            } else {
                out.append(run);
                run = std::string_view(line, size);
            }
        };

        // Rows come in stretches that were added under the same number of columns.
        const std::vector<DrawJournal::Row> &rows = journal.m_rows;
        const std::vector<DrawJournal::CellLimit> &limits = journal.m_limits;
        const std::size_t fileRows = journal.m_fileRows;
        for (std::size_t stretch = 0; stretch < limits.size() && !out.failed(); ++stretch) {
            const std::size_t end
                = stretch + 1 < limits.size() ? limits[stretch + 1].firstRow : rows.size();
            const std::size_t kept = std::min(limits[stretch].columns, columns);
            for (std::size_t row = limits[stretch].firstRow; row < end && !out.failed(); ++row) {
                const DrawJournal::Row &stored = rows[row];
                const std::string_view text(stored.text, stored.size);
                const bool edited = nextEdited != editedRows.end() && *nextEdited == row;
                if (!edited && kept == columns && row >= fileRows) {
                    // An added row already is its line.
                    extendRun(stored.text, stored.size + LineEnd.size());
                    continue;
                }
                const std::size_t tabs = edited ? 0 : DrawJournal::countTabs(text);
                // A line read from a file is followed by its CR LF when the
                // next line starts two bytes after it.
                if (!edited && kept == columns && tabs == columns - 1 && row + 1 < fileRows
                    && rows[row + 1].text == stored.text + stored.size + LineEnd.size()) {
                    extendRun(stored.text, stored.size + LineEnd.size());
                    continue;
                }
                out.append(run);
                run = {};
                if (edited) {
                    writeCells(journal.m_edited.at(row), columns, out);
                    ++nextEdited;
                } else {
                    writeStored(text, tabs, kept, columns, out);
                }
                out.append(LineEnd);
            }
        }
        out.append(run);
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
    static void writeStored(std::string_view text, std::size_t tabs, std::size_t kept,
        std::size_t columns, FileText &out)
    {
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
    FileText out([&text](std::span<const std::string_view> pieces) {
        for (const std::string_view piece : pieces)
            text += piece;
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
    if (isPipeOrSocket(path))
        return FileError {saveFailure(path, pipeReason())};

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
    // Written straight to the descriptor: the device is unbuffered, and one
    // gathered write takes a megabyte of rows from where they lie.
    const int fd = file->handle();
    FileText text(
        [fd](std::span<const std::string_view> pieces) { return writePieces(fd, pieces); });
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
    if (isPipeOrSocket(path))
        return FileError {loadFailure(path, pipeReason())};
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
