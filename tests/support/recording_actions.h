#pragma once

#include <QStringList>

#include "app/main_window.h"

namespace quayline::test {

// The main window's actions for window tests: each records its name, and the
// send to the base answers what the test sets.
class RecordingActions : public MainWindowActions {
public:
    void system_command(MainWindow&) override { called << QStringLiteral("system_command"); }
    void interface_programming(MainWindow&) override {
        called << QStringLiteral("interface_programming");
    }
    void serial_number(MainWindow&) override { called << QStringLiteral("serial_number"); }
    void rs232_output(MainWindow&) override { called << QStringLiteral("rs232_output"); }
    void data_format(MainWindow&) override { called << QStringLiteral("data_format"); }
    void communications(MainWindow&) override { called << QStringLiteral("communications"); }
    void about(MainWindow&) override { called << QStringLiteral("about"); }
    void print_configuration(MainWindow&) override {
        called << QStringLiteral("print_configuration");
    }
    Status save_to_base(MainWindow&) override {
        called << QStringLiteral("save_to_base");
        return base_result;
    }
    void offer_sheet_removal(MainWindow&) override {
        called << QStringLiteral("offer_sheet_removal");
    }

    QStringList called;
    Status base_result;
};

}  // namespace quayline::test
