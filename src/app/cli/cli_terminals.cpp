#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "app/cli/cli.h"
#include "catalogue/cable_index.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/terminal_catalogue.h"

namespace quayline::cli {

namespace {

QString notes_column(const TerminalRecord& r) {
    const TerminalNotes n = split_notes(r.rest);
    QStringList parts;
    if (!n.note_code.isEmpty())
        parts << QStringLiteral("TECHNICAL NOTE ") + printable_catalogue_text(n.note_code);
    if (!n.text.isEmpty()) parts << printable_catalogue_text(n.text);
    return parts.join(QStringLiteral("; "));
}

QString cell(const QString& text, qsizetype width) { return text.leftJustified(width); }

// The catalogue's texts as they may reach a terminal.
TerminalRecord shown(const TerminalRecord& r) {
    return {printable_catalogue_text(r.name), printable_catalogue_text(r.number),
            printable_catalogue_text(r.cable), r.rest};
}

// The catalogue's file `name` to read. Tells why the shipped catalogue
// could not be put in the program folder, and when the shipped copy is
// read instead of the user's, which could not be made or was left alone.
QString catalogue_file(const QString& name, Streams& io) {
    const CatalogueFolders folders = catalogue_folders();
    if (!folders.installed)
        io.err << "quayline-cli: the shipped catalogue could not be copied to "
               << QDir::toNativeSeparators(folders.catalogue) << ": " << folders.installed.reason()
               << "\n";
    const QString path = folders.file(name);
    if (QFileInfo(path).absolutePath() != folders.catalogue)
        io.err << "quayline-cli: reading the shipped copy, read only: "
               << QDir::toNativeSeparators(path) << "\n";
    return path;
}

}  // namespace

int run_terminals(const QStringList& args, Streams& io) {
    if (args.size() > 1) {
        io.err << "quayline-cli: usage: terminals [TEXT]\n";
        return kBadInput;
    }
    const QString path = catalogue_file(kCatalogueFileName, io);
    const auto catalogue = read_catalogue(path);
    if (!catalogue) {
        io.err << "quayline-cli: " << catalogue.reason() << " (" << QDir::toNativeSeparators(path)
               << ")\n";
        return kFailure;
    }
    // The same lines the catalogue window's search finds, in any letter case.
    const QString text = args.value(0);
    QList<TerminalRecord> found;
    for (const TerminalRecord& r : catalogue->records) {
        const QString line = QStringList{r.name, r.number, r.cable, r.rest}.join(QLatin1Char(','));
        if (line.contains(text, Qt::CaseInsensitive)) found << shown(r);
    }
    if (found.isEmpty()) {
        io.err << "quayline-cli: no terminal matches '" << printable_catalogue_text(text) << "'\n";
        return kFailure;
    }
    qsizetype name_width = 4;
    for (const TerminalRecord& r : found) name_width = std::max(name_width, r.name.size());
    io.out << cell(QStringLiteral("NAME"), name_width) << "  NUM  CABLE  BASE    NOTES\n";
    for (const TerminalRecord& r : found)
        io.out << cell(r.name, name_width) << "  " << r.number.rightJustified(3) << "  "
               << cell(r.cable, 5) << "  "
               << cell(printable_catalogue_text(split_notes(r.rest).tag), 6) << "  "
               << notes_column(r) << "\n";
    if (!catalogue->last_updated.isEmpty())
        io.out << "(catalogue last updated " << printable_catalogue_text(catalogue->last_updated)
               << ")\n";
    return kOk;
}

int run_cable(const QStringList& args, Streams& io) {
    if (args.size() != 1) {
        io.err << "quayline-cli: usage: cable NAME\n";
        return kBadInput;
    }
    const QString name = args[0].toUpper();
    // No cable is without a name, whatever the index's empty lines hold.
    if (name.trimmed().isEmpty()) {
        io.err << "quayline-cli: " << kCableMissing << " (no cable name given)\n";
        return kFailure;
    }
    // The pictures are only named here: the index's folder is all it needs.
    const QString folder = QFileInfo(catalogue_file(kCableIndexFileName, io)).path();
    const auto cable = find_cable(folder, name);
    if (!cable) {
        // The index's own name when it was found in another letter case.
        const QString index = cable.failure().path.isEmpty()
                                  ? QDir(folder).filePath(kCableIndexFileName)
                                  : cable.failure().path;
        io.err << "quayline-cli: " << cable.reason() << " (" << printable(name) << " in "
               << QDir::toNativeSeparators(index) << ")\n";
        return kFailure;
    }
    const auto picture = [](const QString& file) {
        return file.isEmpty() ? QStringLiteral("none") : printable_catalogue_text(file);
    };
    // Every label as it may reach a terminal.
    std::array<QString, kSidePins> keyboard, system;
    std::array<QString, kBasePins> base;
    for (int row = 0; row < kSidePins; ++row) {
        keyboard[row] = printable_catalogue_text(cable->keyboard[row]);
        system[row] = printable_catalogue_text(cable->system[row]);
    }
    for (int row = 0; row < kBasePins; ++row)
        base[row] = printable_catalogue_text(cable->base[row]);
    io.out << "CABLE " << printable_catalogue_text(cable->name) << "\n"
           << "Keyboard side connector: " << picture(cable->keyboard_picture) << "\n"
           << "System side connector:   " << picture(cable->system_picture) << "\n\n";
    // A column is 16 wide, or wider to keep a space after its longest label.
    const auto width = [](const auto& labels) {
        qsizetype w = 16;
        for (const QString& label : labels) w = std::max(w, label.size() + 1);
        return w;
    };
    const qsizetype keyboard_width = width(keyboard);
    const qsizetype system_width = width(system);
    const qsizetype base_width = width(base);
    io.out << "ROW  " << cell(QStringLiteral("KEYBOARD SIDE"), keyboard_width)
           << cell(QStringLiteral("SYSTEM SIDE"), system_width) << "BASE\n";
    for (int row = 0; row < kBasePins; ++row) {
        const QString k = row < kSidePins ? keyboard[row] : QString();
        const QString s = row < kSidePins ? system[row] : QString();
        io.out << QString::number(row + 1).leftJustified(5) << cell(k, keyboard_width)
               << cell(s, system_width) << base[row] << "\n";
    }
    // The wires of the drawing, for whoever solders the cable.
    io.out << "\nWIRES\n";
    for (const CableWire& w : cable_wiring()) {
        QStringList ends;
        for (int r : w.keyboard_rows)
            if (!keyboard[r].isEmpty()) ends << QStringLiteral("KEYBOARD ") + keyboard[r];
        for (int r : w.system_rows)
            if (!system[r].isEmpty()) ends << QStringLiteral("SYSTEM ") + system[r];
        if (ends.isEmpty()) continue;
        io.out << "  BASE " << cell(base[w.base_row], base_width) << "<- "
               << ends.join(QStringLiteral(", ")) << "\n";
    }
    return kOk;
}

}  // namespace quayline::cli
