#include "journal/draw_journal.h"
#include "journal/journal_file_platform.h"
#include "journal/safe_save.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace journal {

namespace {

namespace fs = std::filesystem;
using platform::Purpose;
using platform::SystemError;

constexpr std::string_view LineEnd = "\r\n";
// The file is written in steps of about this size, mostly straight from
// the rows' storage, so a large journal never needs a second copy of
// itself; large steps keep the calls to the system few.
constexpr std::size_t WriteChunk = std::size_t {1} << 20;
// Texts shorter than this are copied into the file buffer of this size;
// longer ones are written from where they lie. One gathered write takes
// at most this many pieces.
constexpr std::size_t CopiedPiece = 256;
constexpr std::size_t BufferSize = std::size_t {64} * 1024;
constexpr std::size_t MaxPieces = 1024;
// Files whose size is unknown (devices, pipes) are read in steps of this size.
constexpr std::size_t ReadStep = std::size_t {64} * 1024;
// A temporary file is named after its target, this mark and this many
// letters, and found free in at most this many tries.
constexpr std::string_view TemporaryMark = ".~zl";
constexpr std::size_t UniqueLetters = 6;
constexpr int TemporaryTries = 100;

QString loadFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось открыть журнал «%1»: %2.").arg(path, reason);
}

QString reasonFor(SystemError error, Purpose purpose)
{
    return QString::fromStdString(platform::reason(error, purpose));
}

QString pipeReason()
{
    return QStringLiteral("это канал, а не файл");
}

QString reservedNameReason(const QString &name)
{
    return QStringLiteral("имя «%1» Windows оставляет за устройством (NUL, CON, PRN, AUX, "
                          "COM0–COM9, LPT0–LPT9), такой файл не сохранить и не открыть; "
                          "выберите другое имя")
        .arg(name);
}

QString badNameReason()
{
    return QStringLiteral("недопустимое имя файла");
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

bool isWindowsDeviceName(const QString &fileName)
{
    // The part before the first dot names the device, blanks at its end
    // do not count: "nul", "NUL.txt", "com1 .log" are all devices.
    QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    for (const char *device : {"CON", "PRN", "AUX", "NUL"}) {
        if (stem == QLatin1String(device))
            return true;
    }
    if (stem.size() != 4
        || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar number = stem.back();
    // Superscript one, two and three count as digits here.
    return (number >= QLatin1Char('0') && number <= QLatin1Char('9')) || number == QChar(0x00B9)
        || number == QChar(0x00B2) || number == QChar(0x00B3);
}

namespace {

// The path as the system spells it; nothing for a name that has no such spelling.
std::optional<fs::path> systemPath(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    try {
        return QFile(path).filesystemFileName();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A link is saved through: the file it points to is replaced, the link stays.
fs::path linkTarget(const fs::path &path)
{
    std::error_code failed;
    if (!fs::is_symlink(path, failed))
        return path;
    const fs::path target = fs::weakly_canonical(path, failed);
    return failed ? path : target;
}

// Never between the bytes of one UTF-8 character, nor between the halves
// of a UTF-16 pair.
[[maybe_unused]] bool continuesCharacter(char unit)
{
    return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
}

[[maybe_unused]] bool continuesCharacter(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A free name beside the target: the target's name, cut to at most `room`
// units, the mark of our temporary files and a few letters.
fs::path temporaryBeside(const fs::path &target, std::size_t room, unsigned attempt)
{
    static constexpr std::string_view Letters
        = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    fs::path::string_type name = target.filename().native();
    if (name.size() > room) {
        std::size_t end = room;
        while (end > 0 && continuesCharacter(name[end]))
            --end;
        name.resize(end);
    }
    auto seed
        = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= std::uint64_t {0x9E3779B97F4A7C15} * (attempt + 1);
    for (const char mark : TemporaryMark)
        name.push_back(static_cast<fs::path::value_type>(mark));
    for (std::size_t letter = 0; letter < UniqueLetters; ++letter) {
        name.push_back(static_cast<fs::path::value_type>(Letters[seed % Letters.size()]));
        seed = seed / Letters.size() * 6364136223846793005U + 1442695040888963407U;
    }
    return target.parent_path() / fs::path(name);
}

struct Written
{
    std::optional<SystemError> error;
    std::uint64_t bytes = 0;
    bool cancelled = false;
};

// Hands a producer's pieces on to the file and counts them; after the
// first failed write nothing more is written.
class FileWriter final : public FileSink
{
public:
    explicit FileWriter(platform::File &file)
        : m_file(file)
    { }

    using FileSink::write;
    bool write(std::span<const std::string_view> pieces) override
    {
        if (m_written.error)
            return false;
        m_written.error = m_file.write(pieces);
        if (m_written.error)
            return false;
        for (const std::string_view piece : pieces)
            m_written.bytes += piece.size();
        return true;
    }

    const Written &written() const { return m_written; }

private:
    platform::File &m_file;
    Written m_written;
};

// Writes the whole text of a file into it, as the producer makes it.
Written produceInto(const FileProducer &produce, platform::File &file)
{
    FileWriter writer(file);
    const bool finished = produce(writer);
    Written written = writer.written();
    written.cancelled = !finished && !written.error;
    return written;
}

// Why a save did not happen: a reason for the message, or given up.
struct Failure
{
    QString reason;
    bool cancelled = false;
};

Failure systemFailure(SystemError error)
{
    return {reasonFor(error, Purpose::Writing)};
}

struct Bytes
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};

// Reads the whole file; with `toFirstNul`, only up to its first NUL, which
// also keeps an endless device such as /dev/zero from filling memory.
std::optional<Bytes> readAll(platform::File &file, bool toFirstNul, SystemError &error)
{
    const std::optional<std::uint64_t> known = file.size();
    std::size_t capacity = known && *known > 0 ? static_cast<std::size_t>(*known) + 1 : ReadStep;
    Bytes bytes {std::make_unique_for_overwrite<char[]>(capacity), 0};
    for (;;) {
        if (bytes.size == capacity) {
            const std::size_t grown = capacity * 2;
            auto larger = std::make_unique_for_overwrite<char[]>(grown);
            std::memcpy(larger.get(), bytes.data.get(), bytes.size);
            bytes.data = std::move(larger);
            capacity = grown;
        }
        const std::optional<std::size_t> read
            = file.read(bytes.data.get() + bytes.size, capacity - bytes.size, error);
        if (!read)
            return std::nullopt;
        if (*read == 0)
            break;
        const auto *nul = toFirstNul
            ? static_cast<const char *>(std::memchr(bytes.data.get() + bytes.size, '\0', *read))
            : nullptr;
        if (nul != nullptr) {
            bytes.size = static_cast<std::size_t>(nul - bytes.data.get());
            break;
        }
        bytes.size += *read;
    }
    // Text cut short keeps no memory for the ignored rest.
    if (bytes.size < capacity / 2) {
        auto fitted = std::make_unique_for_overwrite<char[]>(bytes.size);
        if (bytes.size > 0)
            std::memcpy(fitted.get(), bytes.data.get(), bytes.size);
        bytes.data = std::move(fitted);
    }
    return bytes;
}

// Puts the old bytes back into a file that a failed save wrote in place.
bool restore(const fs::path &target, const Bytes &old)
{
    SystemError error;
    platform::File file = platform::File::openForWriting(target, error);
    if (!file.isOpen())
        return false;
    const std::string_view bytes(old.data.get(), old.size);
    return !file.write(std::span(&bytes, 1)) && !file.resize(old.size) && !file.flush()
        && !file.close();
}

// A device such as /dev/null is written as it is: putting a new file in
// its place would replace the device itself.
std::optional<Failure> writeDevice(const FileProducer &produce, const fs::path &target)
{
    SystemError error;
    platform::File file = platform::File::openForWriting(target, error);
    if (!file.isOpen())
        return systemFailure(error);
    const Written written = produceInto(produce, file);
    std::optional<SystemError> failed = written.error;
    const std::optional<SystemError> closed = file.close();
    if (!failed)
        failed = closed;
    if (failed)
        return systemFailure(*failed);
    if (written.cancelled)
        return Failure {{}, true};
    return std::nullopt;
}

// The folder takes no new file but the file itself may be written: it is
// written in place. Its old bytes are kept meanwhile and put back if the
// save fails, so that a failure still leaves it as it was.
std::optional<Failure> writeInPlace(const FileProducer &produce, const fs::path &target)
{
    SystemError error;
    std::optional<Bytes> old;
    if (platform::File reading = platform::File::openForReading(target, error); reading.isOpen())
        old = readAll(reading, false, error);
    platform::File file = platform::File::openForWriting(target, error);
    if (!file.isOpen())
        return systemFailure(error);
    const Written written = produceInto(produce, file);
    std::optional<SystemError> failed = written.error;
    if (!failed && !written.cancelled)
        failed = file.resize(written.bytes);
    if (!failed && !written.cancelled)
        failed = file.flush();
    const std::optional<SystemError> closed = file.close();
    if (!failed)
        failed = closed;
    if (!failed && !written.cancelled)
        return std::nullopt;
    const bool restored = old && restore(target, *old);
    if (!failed)
        return Failure {{}, true};
    QString reason = reasonFor(*failed, Purpose::Writing);
    if (!restored)
        reason += QStringLiteral("; прежнее содержимое файла восстановить не удалось");
    return Failure {reason};
}

// Whether a name ends in the mark of our temporary files and six letters.
template<typename Char> bool endsAsTemporary(std::basic_string_view<Char> name)
{
    const std::size_t suffix = TemporaryMark.size() + UniqueLetters;
    if (name.size() < suffix)
        return false;
    const std::basic_string_view<Char> end = name.substr(name.size() - suffix);
    for (std::size_t i = 0; i < TemporaryMark.size(); ++i) {
        if (end[i] != static_cast<Char>(TemporaryMark[i]))
            return false;
    }
    return std::all_of(
        end.begin() + static_cast<std::ptrdiff_t>(TemporaryMark.size()), end.end(), [](Char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
}

// A save that was killed leaves its temporary file behind where the system
// cannot write a file without a name; the next save into the folder removes
// what such saves left, so that at most the one of the last killed save
// can be there. A save holds its temporary file from the moment it has its
// name until it has taken the target's place, so a file nobody holds is
// never one still in the making.
void removeLeftovers(const fs::path &folder)
{
    std::error_code failed;
    fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder,
        fs::directory_options::skip_permission_denied, failed);
    for (; !failed && entry != fs::directory_iterator(); entry.increment(failed)) {
        const fs::path::string_type name = entry->path().filename().native();
        if (!endsAsTemporary(std::basic_string_view<fs::path::value_type>(name)))
            continue;
        std::error_code unreadable;
        if (entry->is_regular_file(unreadable) && !entry->is_symlink(unreadable))
            platform::removeUnused(entry->path());
    }
}

// Tries free names beside the target until `take` takes one; the error of
// the last try when none is taken. The name fits the file system's limit
// for names, so that a file with the longest name can be saved over; where
// the limit is not what the system says (a network disk), it is cut shorter.
std::optional<SystemError> nameBeside(const fs::path &target, fs::path &name,
    const std::function<std::optional<SystemError>(const fs::path &)> &take)
{
    const std::size_t limit = platform::nameLimit(target.parent_path());
    const std::size_t suffix = TemporaryMark.size() + UniqueLetters;
    std::size_t room = limit > suffix ? limit - suffix : 0;
    std::optional<SystemError> failed;
    for (int attempt = 0; attempt < TemporaryTries; ++attempt) {
        name = temporaryBeside(target, room, static_cast<unsigned>(attempt));
        failed = take(name);
        if (!failed)
            return std::nullopt;
        const platform::Condition condition = platform::condition(*failed);
        if (condition == platform::Condition::NameTooLong && room > 0)
            room /= 2;
        else if (condition != platform::Condition::AlreadyExists)
            break;
    }
    return failed;
}

// Everything else is written to a new file beside the target, flushed to
// the disk, and only then put in the target's place: a save that fails at
// any step leaves the old file as it was. Where the system can, the new
// file has no name until it is complete, so a save killed half way leaves
// nothing behind.
std::optional<Failure> writeBeside(const FileProducer &produce, const fs::path &target, bool exists)
{
    const fs::path folder = target.parent_path();
    removeLeftovers(folder);
    SystemError error;
    platform::File file = platform::File::createUnnamed(folder, target, error);
    fs::path temporary;
    bool named = false;
    if (!file.isOpen()) {
        const std::optional<SystemError> failed = nameBeside(
            target, temporary, [&](const fs::path &name) -> std::optional<SystemError> {
                file = platform::File::create(name, target, error);
                if (file.isOpen())
                    return std::nullopt;
                return error;
            });
        if (failed) {
            if (exists && platform::condition(*failed) == platform::Condition::AccessDenied
                && platform::isWritable(target))
                return writeInPlace(produce, target);
            return systemFailure(*failed);
        }
        named = true;
    }

    const Written written = produceInto(produce, file);
    std::optional<SystemError> failed = written.error;
    // A late write error (a network disk, a failing disk) shows only here.
    if (!failed && !written.cancelled)
        failed = file.flush();
    if (!failed && !written.cancelled && !named) {
        // The file is complete and on the disk: it gets a name and takes the
        // target's place at once, so that a kill in between is unlikely to
        // leave the name behind.
        failed
            = nameBeside(target, temporary, [&](const fs::path &name) { return file.link(name); });
        named = !failed;
    }
    // Still held while it takes the target's place; closing it afterwards
    // can no longer lose a byte, as every byte is on the disk.
    if (!failed && !written.cancelled)
        failed = file.replace(temporary, target);
    if (!failed && !written.cancelled)
        return std::nullopt;
    file.close();
    if (named)
        platform::remove(temporary);
    if (!failed)
        return Failure {{}, true};
    return systemFailure(*failed);
}

// The safe save for any text; `failureText` has %1 for the path and %2 for
// the reason.
std::optional<FileError> saveText(
    const QString &path, const QString &failureText, const FileProducer &produce)
{
    const QString wording = failureText.isEmpty()
        ? QStringLiteral("Не удалось сохранить файл «%1»: %2.")
        : failureText;
    const auto failure
        = [&](const QString &reason) { return FileError {wording.arg(path, reason)}; };
    const QString name = QFileInfo(path).fileName();
    if (platform::reservesDeviceNames() && isWindowsDeviceName(name))
        return failure(reservedNameReason(name));
    const std::optional<fs::path> given = systemPath(path);
    if (!given)
        return failure(badNameReason());
    const fs::path target = linkTarget(*given);

    std::optional<Failure> failed;
    switch (platform::kindOf(target)) {
    case platform::Kind::Folder:
        return failure(QStringLiteral("на этом месте находится папка"));
    case platform::Kind::Pipe:
        // Nobody may be reading it: the window would wait for that.
        return failure(pipeReason());
    case platform::Kind::Device:
        failed = writeDevice(produce, target);
        break;
    case platform::Kind::Regular:
        if (!platform::isWritable(target))
            return failure(QStringLiteral("файл защищён от записи (нет прав на запись)"));
        failed = writeBeside(produce, target, true);
        break;
    case platform::Kind::Missing:
        failed = writeBeside(produce, target, false);
        break;
    }
    if (failed && failed->cancelled)
        return FileError {
            QStringLiteral("Сохранение в файл «%1» отменено, файл не изменён.").arg(path), true};
    if (failed)
        return failure(failed->reason);
    return std::nullopt;
}

// The journal's text, as FileFormat gathers it, handed on to a file.
bool produceJournal(const DrawJournal &journal, FileSink &sink)
{
    FileText text([&sink](std::span<const std::string_view> pieces) { return sink.write(pieces); });
    FileFormat::write(journal, text);
    return text.finish();
}

} // namespace

std::optional<FileError> saveJournal(const DrawJournal &journal, const QString &path)
{
    return saveText(path, QStringLiteral("Не удалось сохранить журнал в файл «%1»: %2."),
        [&journal](FileSink &sink) { return produceJournal(journal, sink); });
}

std::optional<FileError> saveFileSafely(
    const QString &path, std::string_view bytes, const QString &failure)
{
    return saveText(path, failure, [bytes](FileSink &sink) { return sink.write(bytes); });
}

std::optional<FileError> saveFileSafely(
    const QString &path, const FileProducer &produce, const QString &failure)
{
    return saveText(path, failure, produce);
}

std::optional<FileError> saveFileBytes(
    const QString &path, std::string_view bytes, const QString &failure)
{
    return saveFileSafely(path, bytes, failure);
}

bool isTemporarySaveName(const QString &fileName)
{
    const std::u16string name = fileName.toStdU16String();
    return endsAsTemporary(std::u16string_view(name));
}

std::optional<FileError> loadJournal(DrawJournal &journal, const QString &path)
{
    const auto failure
        = [&path](const QString &reason) { return FileError {loadFailure(path, reason)}; };
    const QString name = QFileInfo(path).fileName();
    if (platform::reservesDeviceNames() && isWindowsDeviceName(name))
        return failure(reservedNameReason(name));
    const std::optional<fs::path> source = systemPath(path);
    if (!source)
        return failure(badNameReason());
    switch (platform::kindOf(*source)) {
    case platform::Kind::Folder:
        return failure(QStringLiteral("это папка, а не файл"));
    case platform::Kind::Pipe:
        // Nobody may be writing to it: the window would wait for that.
        return failure(pipeReason());
    default:
        break;
    }

    SystemError error;
    platform::File file = platform::File::openForReading(*source, error);
    if (!file.isOpen())
        return failure(reasonFor(error, Purpose::Reading));
    std::optional<Bytes> bytes = readAll(file, true, error);
    if (!bytes)
        return failure(reasonFor(error, Purpose::Reading));
    journal = FileFormat::fromBytes(std::move(bytes->data), bytes->size);
    return std::nullopt;
}

void returnFreedMemory()
{
    platform::returnFreedMemory();
}

namespace platform {

// Owning a handle is the same on every system; opening and closing are not.
File::File(File &&other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
{ }

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

File::~File()
{
    close();
}

} // namespace platform

} // namespace journal
