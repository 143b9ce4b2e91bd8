#pragma once

#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace quayline::test {

// Clicks the keyboard window's Accept once the window holds the focus, so
// that the base's typing finds its answer box.
class AcceptWhenActive : public QObject {
public:
    explicit AcceptWhenActive(QDialog& window) : window_(window) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !clicked_) {
            clicked_ = true;
            QTimer::singleShot(0, &window_, [this] {
                window_.findChild<QPushButton*>(QStringLiteral("accept_button"))->click();
            });
        }
        return false;
    }

private:
    QDialog& window_;
    bool clicked_ = false;
};

}  // namespace quayline::test
