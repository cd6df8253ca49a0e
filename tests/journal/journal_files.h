#pragma once

// Journal files in a fresh folder: writing and reading their bytes, and a
// journal that a failed load or save must leave as it was.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "journal/draw_journal.h"
#include "journal_views.h"

namespace journal_files {

inline const std::string FiveColumns = "1\r\n2\r\n3\r\n4\r\n5\r\n" + journal_views::CapitalDraw;
inline const std::string SixColumns = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n" + journal_views::SmallDraw;

inline void writeBytes(const QString &path, std::string_view bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
}

inline std::string readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

// A journal with columns, rows and an edited cell: what a failed load must keep.
inline journal::DrawJournal sampleJournal()
{
    journal::DrawJournal journal;
    journal.setColumns(FiveColumns);
    journal.addRow("1-11-21\t2-12-22\t3\t4\t5\t17");
    journal.addRow("7\t8\t9\t10\t11");
    journal.setCell(1, 5, "edited");
    return journal;
}

// A message without the path it names: what is left must be Russian.
inline bool speaksRussianOnly(QString message, const QString &path)
{
    message.remove(path);
    for (const QChar c : message) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return true;
}

class JournalFile : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir m_dir;
};

} // namespace journal_files
