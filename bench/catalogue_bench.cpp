// Times the terminal catalogue window on a catalogue of many entries: opening
// it, a search, an addition and a deletion, each until the list is back.
// Not a test: it prints the figures, it does not judge them.
//
//   build/bench/catalogue_bench [--entries N]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "catalogue/catalogue_files.h"
#include "catalogue/terminal_dialog.h"
#include "core/app_state.h"
#include "core/whole_file.h"

namespace {

using namespace quayline;

// Answers every question as the run needs it, showing nothing.
class BenchPrompt : public Prompt {
public:
    void beep() override {}
    PromptAnswer message(const QString&, const QString&, PromptIcon,
                         PromptButtons buttons) override {
        // Counts each box shown, whatever its buttons; main prints the total at the end. A box
        // with Ok alone gets Ok, and other boxes get the current value of answer, which main can
        // change between steps.
        ++told;
        if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
        return answer;
    }
    QString open_file_name(const QString&) override { return {}; }
    QString save_file_name(const QString&) override { return {}; }
    std::optional<QString> input_text(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    PromptAnswer answer = PromptAnswer::No;
    int told = 0;
};

// Numbers are zero-padded to six digits, and %1 is filled in at both of its places. For i = 290
// the row reads "TERMINAL 000290,41,V-11,QRB100/NOTES OF TERMINAL 000290": 290 % 250 + 1 is 41 and
// 290 % 40 + 1 is 11.
QByteArray catalogue_of(int entries) {
    QByteArray bytes = "rem --- LAST UPDATED: 12-13-2026\r\n";
    bytes.reserve(entries * 48);
    for (int i = 0; i < entries; ++i)
        bytes += QStringLiteral("TERMINAL %1,%2,V-%3,QRB100/NOTES OF TERMINAL %1\r\n")
                     .arg(i, 6, 10, QLatin1Char('0'))
                     .arg(i % 250 + 1)
                     .arg(i % 40 + 1, 2, 10, QLatin1Char('0'))
                     .toLatin1();
    return bytes;
}

// Finds a widget at any depth by its object name and type. findChild gives null when either
// differs, and the callers use the result at once, so the names and types here must follow the
// dialog's.
template <typename T>
T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

void click(QWidget& window, const char* name) { child<QPushButton>(window, name)->click(); }

}  // namespace

int main(int argc, char* argv[]) {
    // Has to come before QApplication, which picks its platform plugin while it is constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    int entries = 100000;
    if (const auto i = args.indexOf(QStringLiteral("--entries")); i > 0 && i + 1 < args.size())
        entries = args[i + 1].toInt();

    // Declared before the dialog, so the folder is deleted after the dialog has gone.
    QTemporaryDir folder;
    if (!save_whole_file(folder.filePath(kCatalogueFileName), catalogue_of(entries))) {
        out << "catalogue_bench: the catalogue could not be written\n";
        return 1;
    }
    AppState state;
    state.cfg_size = 97;
    state.cfg_loaded = true;
    BenchPrompt prompt;
    QElapsedTimer clock;
    const auto report = [&](const char* what) {
        out << QStringLiteral("%1 %2 ms\n").arg(QLatin1String(what), -8).arg(clock.elapsed());
        out.flush();
    };
    out << entries << " entries\n";

    clock.start();
    auto dialog = std::make_unique<TerminalDialog>(
        state, prompt, CatalogueFolders{folder.path(), folder.path(), {}});
    dialog->show();
    // Handles the events that show() left pending, so their work is part of the "open" figure.
    QApplication::processEvents();
    report("open");
    auto* names = child<QListWidget>(*dialog, "lst_terminal_name");
    const auto rows = names->count();

    // A search that ends on the last entry: "Search another?" is answered No.
    click(*dialog, "cmd_search");
    child<QLineEdit>(*dialog, "txt_pide_name")
        ->setText(QStringLiteral("TERMINAL %1").arg(entries - 1, 6, 10, QLatin1Char('0')));
    // Restarted after the field is filled in, so the figure covers the OK click and the events
    // that follow it.
    clock.restart();
    click(*dialog, "cmd_pide_ok");
    QApplication::processEvents();
    report("search");

    // Grants the edit lock at once; it stays set for the deletion too.
    dialog->windows().edit_lock = [] { return true; };
    click(*dialog, "cmd_add");
    // Generated names end in a digit, so the final A keeps this one from matching any of them.
    child<QLineEdit>(*dialog, "txt_pide_name")->setText(QStringLiteral("TERMINAL 050000A"));
    child<QLineEdit>(*dialog, "txt_pide_cfg")->setText(QStringLiteral("12"));
    child<QLineEdit>(*dialog, "txt_pide_cable")->setText(QStringLiteral("7"));
    clock.restart();
    click(*dialog, "cmd_pide_ok");
    QApplication::processEvents();
    report("add");
    const bool added = names->count() == rows + 1;

    // The search needed No as its answer; the deletion needs Yes. Deleting the entry just added
    // should bring the row count back to its starting value.
    prompt.answer = PromptAnswer::Yes;
    click(*dialog, "cmd_delete");
    child<QLineEdit>(*dialog, "txt_pide_name")->setText(QStringLiteral("TERMINAL 050000A"));
    clock.restart();
    click(*dialog, "cmd_pide_ok");
    QApplication::processEvents();
    report("delete");
    const bool deleted = names->count() == rows;

    out << "rows " << rows << (added && deleted ? ", added and deleted" : ", EDIT FAILED")
        << ", messages " << prompt.told << "\n";
    // The exit status depends on the row counts, not on how long a step took.
    return added && deleted ? 0 : 1;
}
