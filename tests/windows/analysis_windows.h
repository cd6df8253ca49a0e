#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "analysis/archive_rows.h"
#include "analysis/draw_archive.h"
#include "analysis/progress.h"
#include "components/journal_model.h"
#include "components/thi_string_table.h"
#include "lottery_windows.h"

namespace analysis_test {

/// Runs `answer` on the next modal dialog of kind T as soon as it is up;
/// the watch ends with the answer, or when the returned timer is deleted.
/// A watch for any dialog passes over progress dialogs: whether one shows
/// depends on how long the work takes, not on what the test is about.
template<class T> QPointer<QTimer> whenModal(std::function<void(T *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if constexpr (std::is_same_v<T, QDialog>) {
            if (qobject_cast<QProgressDialog *>(dialog))
                return;
        }
        if (dialog) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
    return poll;
}

/// Types the path into a file dialog's name field and confirms it with Enter.
inline void choose(QFileDialog *dialog, const QString &path)
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

/// The journal table's context menu item with this text, or nullptr.
inline QAction *menuItem(const windows::LotteryWindow &window, const QString &text)
{
    for (QAction *action : window.table()->contextMenu()->actions())
        if (lottery_test::shownText(action) == text)
            return action;
    return nullptr;
}

/// A draw as an archive line of these digits gives it ("07" keeps its zero).
inline analysis::ArchiveDraw archiveDraw(
    std::string_view number, const std::vector<std::string> &numbers, std::size_t line)
{
    const auto zeros = [](std::string_view digits) {
        return static_cast<std::uint8_t>(std::min(digits.find_first_not_of('0'), digits.size()));
    };
    analysis::ArchiveDraw draw;
    draw.drawNumber = number.empty() ? 0 : std::stoull(std::string(number));
    draw.drawNumberZeros = zeros(number);
    draw.line = static_cast<std::uint32_t>(line);
    for (std::size_t p = 0; p < numbers.size(); ++p) {
        draw.numbers[p] = static_cast<std::uint8_t>(std::stoi(numbers[p]));
        draw.numberZeros[p] = zeros(numbers[p]);
    }
    return draw;
}

/// Appends, through the window's model, the rows "Добавить" gives for these
/// draws (draw number, then the numbers as typed), oldest first.
inline void addDraws(const windows::LotteryWindow &window,
    const std::vector<std::pair<std::string, std::vector<std::string>>> &draws)
{
    std::vector<analysis::ArchiveDraw> archive;
    for (const auto &[number, numbers] : draws)
        archive.push_back(archiveDraw(number, numbers, archive.size() + 1));
    analysis::Progress progress;
    window.journal()->addRows(analysis::archiveRows(window.spec(), archive, progress));
}

/// `count` draws of a window's lottery, the same for every run.
inline std::vector<std::pair<std::string, std::vector<std::string>>> someDraws(
    int count, int positions, int largest)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> draws;
    unsigned state = 12345;
    for (int d = 0; d < count; ++d) {
        std::vector<std::string> numbers;
        unsigned long long taken = 0;
        while (static_cast<int>(numbers.size()) < positions) {
            state = state * 1103515245U + 12345U;
            const int n = static_cast<int>((state >> 16) % static_cast<unsigned>(largest)) + 1;
            if (taken & (1ULL << n))
                continue;
            taken |= 1ULL << n;
            numbers.push_back(std::to_string(n));
        }
        draws.emplace_back(std::to_string(100 + d), numbers);
    }
    return draws;
}

} // namespace analysis_test
