#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace quayline::test {

// A window's control by its object name; a test fails when it is missing.
template <typename T = QAbstractButton>
T* child(const QWidget& window, const char* name) {
    auto* c = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A user's click: only on a control that is enabled.
inline void click(const QWidget& window, const char* name) {
    auto* b = child(window, name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
}

// A user's pick in a drop-down list.
inline void choose(const QWidget& window, const char* name, int entry) {
    auto* list = child<QComboBox>(window, name);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isEnabled()) << name;
    list->setCurrentIndex(entry);
    emit list->activated(entry);
}

// The object names of the checked options among `names`.
inline std::vector<std::string> checked(const QWidget& window,
                                        std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names)
        if (auto* b = child(window, n); b && b->isChecked()) out.emplace_back(n);
    return out;
}

// Runs `act` on the next window that opens modally, once it is up.
inline void on_next_modal(std::function<void(QWidget&)> act) {
    QTimer::singleShot(0, qApp, [act] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(*w);
    });
}

}  // namespace quayline::test
