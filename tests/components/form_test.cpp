#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "components/form.h"
#include "components/window_frame.h"

namespace {

using components::Form;
using components::ShowMode;

// An owner window standing in for the main window, with two of its forms.
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QPixmap icon(16, 16);
        icon.fill(Qt::green);
        m_owner.setWindowIcon(QIcon(icon));
        m_owner.resize(359, 28);
        m_owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_owner));
        m_modeless
            = std::make_unique<Form>(&m_owner, "modeless", QSize(300, 200), ShowMode::Modeless);
        m_modal = std::make_unique<Form>(&m_owner, "modal", QSize(271, 246), ShowMode::Modal);
    }

    // Runs `inside` once the modal loop of m_modal has started, then closes it.
    int runModal(const std::function<void()> &inside)
    {
        QTimer::singleShot(0, m_modal.get(), [this, inside] {
            inside();
            m_modal->close();
        });
        return m_modal->showModal();
    }

    QWidget m_owner;
    std::unique_ptr<Form> m_modeless;
    std::unique_ptr<Form> m_modal;
};

TEST_F(FormTest, IsBuiltHiddenCentredWithAFixedFrameAndTheOwnersIcon)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_FALSE(m_modal->isVisible());
    EXPECT_EQ(m_modal->windowTitle(), "modal");
    EXPECT_EQ(m_modal->pos(), components::centredPosition(screen, {271, 246}));
    EXPECT_EQ(m_modal->size(), components::clientSizeForOuter({271, 246}));
    EXPECT_EQ(m_modal->minimumSize(), m_modal->maximumSize());
    const Qt::WindowFlags flags = m_modal->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(m_modal->windowIcon().cacheKey(), m_owner.windowIcon().cacheKey());
}

TEST_F(FormTest, ModelessShowLeavesEverythingUsableAndCloseOnlyHides)
{
    auto *entry = new QLineEdit(m_modeless.get());
    m_modeless->showRequest();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_modeless.get()));
    EXPECT_TRUE(m_owner.isEnabled());
    ASSERT_NE(m_modeless->windowHandle(), nullptr);
    EXPECT_EQ(m_modeless->windowHandle()->transientParent(), m_owner.windowHandle());
    QTest::keyClicks(entry, "17");

    m_modeless->move(m_modeless->pos() + QPoint(33, 21)); // the user moves it
    const QPoint movedTo = m_modeless->pos();
    EXPECT_TRUE(m_modeless->close());
    EXPECT_FALSE(m_modeless->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_owner)); // the window active before it

    m_modeless->showRequest();
    EXPECT_TRUE(m_modeless->isVisible());
    EXPECT_EQ(entry->text(), "17"); // the same window, content kept
    EXPECT_EQ(m_modeless->pos(), movedTo); // not centred again
}

TEST_F(FormTest, ModalShowDisablesOwnerAndItsVisibleFormsUntilClosed)
{
    Form hidden(&m_owner, "hidden", QSize(200, 100), ShowMode::Modeless);
    m_modeless->showModeless();
    bool ownerEnabled = true;
    bool modelessEnabled = true;
    bool modalEnabled = false;
    std::vector<QWidget *> disabled;
    const int result = runModal([&] {
        ownerEnabled = m_owner.isEnabled();
        modelessEnabled = m_modeless->isEnabled();
        modalEnabled = m_modal->isEnabled() && m_modal->isVisible();
        for (const QPointer<QWidget> &w : m_modal->disabledByModal())
            disabled.push_back(w.data());
    });
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(modelessEnabled);
    EXPECT_TRUE(modalEnabled);
    EXPECT_EQ(disabled, (std::vector<QWidget *> {&m_owner, m_modeless.get()})); // owner first
    EXPECT_TRUE(hidden.isEnabled());

    EXPECT_TRUE(m_owner.isEnabled());
    EXPECT_TRUE(m_modeless->isEnabled());
    EXPECT_FALSE(m_modal->isVisible());
    EXPECT_FALSE(m_modal->isInModalLoop());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_owner));
}

TEST_F(FormTest, AWindowDisabledBeforeTheModalLoopStaysDisabled)
{
    m_modeless->showModeless();
    m_modeless->setEnabled(false);
    runModal([] {});
    EXPECT_TRUE(m_owner.isEnabled());
    EXPECT_FALSE(m_modeless->isEnabled());
}

TEST_F(FormTest, ModalWindowKeepsItsContentAcrossShows)
{
    auto *entry = new QLineEdit(m_modal.get());
    runModal([&] { QTest::keyClicks(entry, "42"); });
    QString seen;
    runModal([&] { seen = entry->text(); });
    EXPECT_EQ(seen, "42");
}

TEST_F(FormTest, ExitingTheApplicationEndsTheModalLoop)
{
    bool returned = false;
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, [&] {
        m_modal->showModal();
        returned = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(returned || QTest::qWaitFor([&] { return returned; }));
    EXPECT_FALSE(m_modal->isVisible());
    EXPECT_TRUE(m_owner.isEnabled());
}

} // namespace
