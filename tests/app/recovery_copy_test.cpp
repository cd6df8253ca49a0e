#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/recovery_copy.h"
#include "components/journal_model.h"

// A copy being written when the journal is saved, opened or let go must not
// outlive that: the next start after a crash would offer rows that a file
// already holds. Its writer may end only after the journal was stored; the
// copy goes then.
TEST(RecoveryCopy, ACopyWhoseWriterEndsAfterTheJournalWasStoredIsRemoved)
{
    struct Case
    {
        const char *what;
        bool editedWhileWriting;
    };
    const Case cases[] = {{"saved as written", false}, {"edited, then saved", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        components::JournalModel model;
        model.setColumns("1\r\n2");
        model.addRow("1\t2");
        app::RecoveryCopy copy(model, QStringLiteral("TClassChildForm_1651264"),
            dir.filePath(QStringLiteral("recovery")));
        copy.writeInBackground();
        // The writer's end reaches the keeper through the event loop, so it
        // counts as writing until the loop runs, however fast the disk.
        ASSERT_TRUE(copy.isWriting());
        if (c.editedWhileWriting)
            model.addRow("3\t4");
        ASSERT_FALSE(model.save(dir.filePath(QStringLiteral("saved.txt"))));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !copy.isWriting(); }, 5000));
        EXPECT_FALSE(QFileInfo::exists(copy.path()));
        EXPECT_TRUE(copy.isCurrent());
        QTest::qWait(app::RecoveryCopy::kDelayMs + 200);
        EXPECT_FALSE(QFileInfo::exists(copy.path())) << "nothing to keep until the next change";
    }
}
