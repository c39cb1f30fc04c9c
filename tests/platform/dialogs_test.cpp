/*
 * Opens a real modal dialog through QtModalRunner and measures where it lands. For each case an
 * owner is shown in one corner of the primary screen, and a zero timer reads the dialog's frame
 * and closes it from inside the modal loop. The measured centre is then compared with the screen's
 * and with the owner's.
 */
#include "platform/dialogs.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

// The windows the main window opens (help, About, people, cycle) come up in
// the middle of the screen that holds it, wherever the main window stands.
TEST(ModalRunner, CentresAWindowOnTheScreenOfItsOwner)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize ownerSize(300, 200);
    struct Case {
        const char* where;
        QPoint ownerAt;
        QSize window;
    };
    const Case cases[] = {
        {"owner at the top left, a window of the About window's size", screen.topLeft(), {325, 135}},
        {"owner at the bottom right, a window of the help window's size",
         screen.bottomRight() - QPoint(ownerSize.width(), ownerSize.height()),
         {321, 233}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QWidget owner;
        owner.resize(ownerSize);
        owner.move(c.ownerAt);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QDialog window(&owner);
        window.setFixedSize(c.window);
        QRect shown;
        // Queued before run, which blocks until the dialog closes; without accept the test would
        // hang.
        QTimer::singleShot(0, &window, [&] {
            shown = window.frameGeometry();
            window.accept();
        });
        QtModalRunner().run(window);

        // A pixel of slack absorbs the rounding of integer centres.
        EXPECT_LE((shown.center() - screen.center()).manhattanLength(), 1)
            << shown.center().x() << "," << shown.center().y();
        // Rules out centring on the owner, which stands in a corner.
        EXPECT_GT((shown.center() - owner.frameGeometry().center()).manhattanLength(), 100);
    }
}

}  // namespace
}  // namespace orvanta
