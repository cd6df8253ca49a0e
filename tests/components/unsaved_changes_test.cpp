#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include "components/journal_model.h"
#include "journal/draw_journal.h"
#include "journal/journal_rows.h"

namespace {

// Whether each way of changing a journal leaves it with unsaved changes.
TEST(UnsavedChanges, EveryRowAddedEditedOrImportedCountsUntilSavedOrOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("saved.txt");
    const QString missing = dir.filePath("missing.txt");
    using Act = std::function<void(components::JournalModel &)>;
    struct Case
    {
        const char *name;
        Act act;
        bool unsaved;
    };
    const Case cases[] = {
        {"untouched", [](auto &) {}, false},
        {"a row added", [](auto &m) { m.addRow("a\tb"); }, true},
        {"rows added at once",
            [](auto &m) {
                m.addRows(std::vector<std::string> {"a", "b"});
            },
            true},
        {"rows imported",
            [](auto &m) {
                journal::DrawJournal rows;
                rows.setColumns(journal::journalRowsFor(5).columns);
                rows.addRow("1");
                m.addRows(std::move(rows));
            },
            true},
        {"no rows imported", [](auto &m) { m.addRows(journal::DrawJournal()); }, false},
        {"a cell edited",
            [&](auto &m) {
                m.addRow("a");
                ASSERT_FALSE(m.save(file));
                m.setCell(0, 1, "x");
            },
            true},
        {"a cell given the text it holds",
            [&](auto &m) {
                m.addRow("a");
                ASSERT_FALSE(m.save(file));
                m.setCell(0, 0, "a");
            },
            false},
        {"restored rows", [](auto &m) { m.restore(journal::journalFromFileText("1\r\nx\r\n")); },
            true},
        {"added, then saved",
            [&](auto &m) {
                m.addRow("a");
                ASSERT_FALSE(m.save(file));
            },
            false},
        {"added, then a file opened",
            [&](auto &m) {
                ASSERT_FALSE(m.save(file));
                m.addRow("a");
                ASSERT_FALSE(m.load(file));
            },
            false},
        {"added, then a save that failed",
            [&](auto &m) {
                m.addRow("a");
                ASSERT_TRUE(m.save(dir.filePath("no such folder/x.txt")));
            },
            true},
        {"added, then a file that could not be opened",
            [&](auto &m) {
                m.addRow("a");
                ASSERT_TRUE(m.load(missing));
            },
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        components::JournalModel model;
        model.setColumns(journal::journalRowsFor(5).columns);
        EXPECT_FALSE(model.hasUnsavedChanges()) << "the configured columns are no change";
        QSignalSpy edited(&model, &components::JournalModel::edited);
        const quint64 before = model.revision();
        c.act(model);
        EXPECT_EQ(model.hasUnsavedChanges(), c.unsaved);
        if (c.unsaved) {
            EXPECT_GT(edited.count(), 0);
            EXPECT_NE(model.revision(), before);
        }
    }
}

} // namespace
