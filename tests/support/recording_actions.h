#pragma once

#include <QPushButton>
#include <QStringList>
#include <functional>

#include "app/main_window.h"

namespace quayline::test {

// The main window's actions for window tests: each records its name, and the
// send to the base answers what the test sets.
class RecordingActions : public MainWindowActions {
public:
    void record(const QString& name) {
        called << name;
        if (then) then(name);
    }
    void system_command(MainWindow&) override { record(QStringLiteral("system_command")); }
    void interface_programming(MainWindow&) override {
        record(QStringLiteral("interface_programming"));
    }
    void serial_number(MainWindow&) override { record(QStringLiteral("serial_number")); }
    void rs232_output(MainWindow&) override { record(QStringLiteral("rs232_output")); }
    void data_format(MainWindow&) override { record(QStringLiteral("data_format")); }
    void communications(MainWindow&) override { record(QStringLiteral("communications")); }
    void about(MainWindow&) override { record(QStringLiteral("about")); }
    void print_configuration(MainWindow&) override {
        record(QStringLiteral("print_configuration"));
    }
    void compare(MainWindow&) override { called << QStringLiteral("compare"); }
    void exchange_trace(MainWindow&) override { called << QStringLiteral("exchange_trace"); }
    void production(MainWindow& window) override {
        called << QStringLiteral("production");
        // While bases are programmed the main window must take no other action.
        for (auto* b : window.findChildren<QPushButton*>())
            if (b->isEnabled()) enabled_during_production << b->objectName();
    }
    Status save_to_base(MainWindow&) override {
        record(QStringLiteral("save_to_base"));
        return base_result;
    }
    void offer_sheet_removal(MainWindow&) override {
        record(QStringLiteral("offer_sheet_removal"));
    }

    QStringList called;
    // Runs after an action is recorded, standing for what its dialog does.
    std::function<void(const QString&)> then;
    QStringList enabled_during_production;
    Status base_result;
};

}  // namespace quayline::test
