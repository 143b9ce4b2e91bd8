// Message boxes under a window manager, as a user meets them: where they
// open, and where the focus is once they are closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt_prompt.h"
#include "support/keys.h"
#include "support/temp_files.h"
#include "support/xvfb_display.h"

namespace quayline {
namespace {

const bool kWindowManagerAsked = qputenv("QUAYLINE_TEST_WINDOW_MANAGER", "openbox");

void wait_ms(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool wait_until_active(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &window && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == &window;
}

// Closes the next message box once the window manager has framed it, noting
// where its frame was.
void close_next_box(QRect& frame) {
    QTimer::singleShot(0, qApp, [&frame] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QElapsedTimer waited;
        waited.start();
        while (box->frameGeometry() == box->geometry() && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        wait_ms(200);
        frame = box->frameGeometry();
        box->button(QMessageBox::Ok)->click();
    });
}

// A box opens in the middle of the window that asked for it, at the same
// place every time, and the focus goes back to the button that asked.
TEST(QtPromptUnderAWindowManager, boxesOpenAtOnePlaceAndGiveTheFocusBack) {
    ASSERT_TRUE(kWindowManagerAsked);
    QUAYLINE_NEED_XVFB();
    test::TempFiles files;
    FolderMemory folders(files.path(QStringLiteral("folders.ini")));
    QtPrompt prompt(folders);
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    for (const char* name : {"first", "asking"}) {
        auto* button = new QPushButton(QLatin1String(name), &window);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
    }
    window.resize(500, 400);
    window.move(200, 150);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(wait_until_active(window));
    std::vector<QRect> frames(3);
    for (QRect& frame : frames) {
        window.findChild<QWidget*>(QStringLiteral("asking"))->setFocus(Qt::TabFocusReason);
        close_next_box(frame);
        prompt.tell(QStringLiteral("Add Terminal"),
                    QStringLiteral("All fields must be completed !!"));
        ASSERT_TRUE(wait_until_active(window));
        EXPECT_EQ(test::focus_name(), QStringLiteral("asking"));
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(frames[1], frames[2]);
    const QPoint off = frames[0].center() - window.frameGeometry().center();
    // Placed by its inner size: half a title bar of difference is allowed.
    EXPECT_LE(std::abs(off.x()), 2);
    EXPECT_LE(std::abs(off.y()), 16);
}

}  // namespace
}  // namespace quayline
