// Writes Quayline's shipped data into a folder: the terminal catalogue, the
// cable index with its connector pictures, the technical notes' board
// pictures, the sheets' logo, the program icon and the hint picture. Every
// picture is drawn here; run it again after changing a table below.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <QtMath>
#include <algorithm>
#include <cstdio>

#include "artwork.h"
#include "picture_files.h"

namespace {

using quayline::data::ConnectorShape;
using Shell = ConnectorShape::Shell;

// --- Connectors ------------------------------------------------------------

QList<QPointF> on_arc(std::initializer_list<std::pair<int, double>> pins_at_degrees) {
    // Each pair is a pin number and its angle, anticlockwise from the right, so a table row can
    // list pins in their order around the arc. The number picks the index, which means the numbers
    // must run from 1 to the count of pairs without gaps: {1, 180} fills index 0 with (-1, 0).
    QList<QPointF> pins(static_cast<qsizetype>(pins_at_degrees.size()));
    for (auto [n, deg] : pins_at_degrees)
        pins[n - 1] = QPointF(std::cos(qDegreesToRadians(deg)), std::sin(qDegreesToRadians(deg)));
    return pins;
}

// Two rows of a D-sub, male face: pin 1 top left.
QList<QPointF> dsub_rows(int top, int bottom) {
    QList<QPointF> pins;
    // Spreads the upper row over the full width from -1 to 1. Five pins give -1, -0.5, 0, 0.5 and
    // 1; top must be at least 2 because of the division by top - 1.
    for (int i = 0; i < top; ++i) pins << QPointF(-1 + 2.0 * i / (top - 1), 1);
    // Half a pin step, so the lower pins sit between the upper ones. For DB9 it is 0.25, which
    // puts pins 6 to 9 at -0.75, -0.25, 0.25 and 0.75; the row is centred when bottom is one less
    // than top.
    const double inset = 1.0 / (top - 1);
    for (int i = 0; i < bottom; ++i) pins << QPointF(-1 + inset + 2.0 * i / (top - 1), -1);
    return pins;
}

// Modular connectors are drawn from the number of contacts alone, so the points stay at their
// default.
QList<QPointF> contacts(int n) { return QList<QPointF>(n); }

// Each row becomes two pictures, with F and M added to the stem. The cable table names pictures by
// the same stem and letter, so renaming one here means changing kCables too. The positions hold
// for the gender given by the flag: the D-subs are laid out as male, the others as female.
const QList<ConnectorShape> kConnectors = {
    // Circular sockets are drawn from the socket's face.
    {"DIN5",
     "DIN-5",
     Shell::Circular,
     false,
     on_arc({{1, 180}, {4, 135}, {2, 90}, {5, 45}, {3, 0}}),
     {}},
    {"DIN5W",
     "DIN-5 240",
     Shell::Circular,
     false,
     on_arc({{1, 210}, {4, 150}, {2, 90}, {5, 30}, {3, -30}}),
     {}},
    {"MDIN6",
     "MINI-DIN-6",
     Shell::Circular,
     false,
     {{0.35, -0.75}, {-0.35, -0.75}, {0.85, 0.0}, {-0.85, 0.0}, {0.5, 0.7}, {-0.5, 0.7}},
     {}},
    {"MDIN8",
     "MINI-DIN-8",
     Shell::Circular,
     false,
     {{0.35, -0.8},
      {-0.35, -0.8},
      {0.85, 0.0},
      {0.0, 0.0},
      {-0.85, 0.0},
      {0.6, 0.65},
      {0.0, 0.8},
      {-0.6, 0.65}},
     {}},
    {"MDIN4",
     "MINI-DIN-4",
     Shell::Circular,
     false,
     {{0.45, -0.6}, {-0.45, -0.6}, {0.7, 0.45}, {-0.7, 0.45}},
     {}},
    {"DB9", "DB9", Shell::DSub, true, dsub_rows(5, 4), {}},
    {"DB15", "DB15", Shell::DSub, true, dsub_rows(8, 7), {}},
    {"DB25", "DB25", Shell::DSub, true, dsub_rows(13, 12), {1, 2, 3, 7, 13, 14, 20, 25}},
    {"RJ11", "RJ-11 4P4C", Shell::Modular, false, contacts(4), {}},
    {"RJ12", "RJ-12 6P6C", Shell::Modular, false, contacts(6), {}},
    {"RJ45", "RJ-45 8P8C", Shell::Modular, false, contacts(8), {}},
};

// --- Cables ----------------------------------------------------------------
// The drawing's wiring is fixed: keyboard rows 1-2 go to base rows 1-2,
// system rows 1-2 to base rows 3-4, both rows 3 (and keyboard row 6, the
// shield) to the base's ground, both rows 4 to its supply, system rows 5-6 to
// base rows 7-8; keyboard row 5 is left open. Every cable's labels follow it.

struct Cable {
    // The key by which kTerminals refers to the cable.
    const char* name;
    const char* keyboard;  // picture file as the index names it, or ""
    const char* system;
    // Labels of the keyboard connector from row 1 down. The row decides which wire a label belongs
    // to, so a conductor that is absent needs an empty string to hold its place.
    std::array<const char*, 6> k;
    // The system connector's labels, ordered in the same way; its row 1 is wired to base row 3,
    // not to base row 1.
    std::array<const char*, 6> s;
    // The base end has eight rows, matching the eight contacts of its socket.
    std::array<const char*, 8> b;
};

// Shared by the cables that sit between a keyboard and its host with clock and data lines: rows
// 1-2 face the keyboard, rows 3-4 the host, and rows 7-8 are unused.
constexpr std::array<const char*, 8> kWedgeBase = {"1 KB CLK", "2 KB DATA", "3 PC CLK", "4 PC DATA",
                                                   "5 GND",    "6 +5V",     "7 N.C.",   "8 N.C."};
// The serial counterpart, with no keyboard side: rows 1-4 are unused and the data lines are in
// rows 7-8.
constexpr std::array<const char*, 8> kSerialBase = {"1 N.C.", "2 N.C.",   "3 N.C.", "4 N.C.",
                                                    "5 GND",  "6 +5V IN", "7 TXD",  "8 RXD"};

// Rows match by wire, not by pin number. In V-04 the keyboard's "1 CLK" is in row 1 and meets base
// "1 KB CLK", while the system's "5 CLK", also in row 1, meets base "3 PC CLK". In K-20 system row
// 5, "3 RXD", meets base row 7, "7 TXD", so transmit and receive cross. Labels must not contain a
// comma, because cable_lines joins them with commas and adds no quotes.
const Cable kCables[] = {
    {"V-01",
     "DIN5F.BMP",
     "DIN5M.BMP",
     {"1 CLK", "2 DATA", "4 GND", "5 +5V", "3 N.C.", "SHIELD"},
     {"1 CLK", "2 DATA", "4 GND", "5 +5V", "", ""},
     kWedgeBase},
    {"V-02",
     "MDIN6F.BMP",
     "MDIN6M.BMP",
     {"5 CLK", "1 DATA", "3 GND", "4 +5V", "2 N.C.", "SHIELD"},
     {"5 CLK", "1 DATA", "3 GND", "4 +5V", "", ""},
     kWedgeBase},
    {"V-03",
     "DIN5WF.BMP",
     "DIN5WM.BMP",
     {"1 CLK", "2 DATA", "4 GND", "5 +5V", "3 N.C.", "SHIELD"},
     {"1 CLK", "2 DATA", "4 GND", "5 +5V", "", ""},
     kWedgeBase},
    {"V-04",
     "DIN5F.BMP",
     "MDIN6M.BMP",
     {"1 CLK", "2 DATA", "4 GND", "5 +5V", "3 N.C.", "SHIELD"},
     {"5 CLK", "1 DATA", "3 GND", "4 +5V", "", ""},
     kWedgeBase},
    {"V-05",
     "RJ11F.BMP",
     "RJ11M.BMP",
     {"1 KB TX", "4 KB RX", "2 GND", "3 +12V", "", ""},
     {"1 TERM RX", "4 TERM TX", "2 GND", "3 +12V", "", ""},
     {"1 KB TX", "2 KB RX", "3 TERM RX", "4 TERM TX", "5 GND", "6 +12V", "7 N.C.", "8 N.C."}},
    {"V-06",
     "RJ45F.BMP",
     "RJ45M.BMP",
     {"3 CLK", "6 DATA", "4 GND", "5 +5V", "1 N.C.", "8 SHIELD"},
     {"3 CLK", "6 DATA", "4 GND", "5 +5V", "", ""},
     kWedgeBase},
    {"V-07",
     "RJ12F.BMP",
     "RJ12M.BMP",
     {"2 CLK", "4 DATA", "1 GND", "6 +5V", "3 N.C.", "5 GND"},
     {"2 CLK", "4 DATA", "1 GND", "6 +5V", "", ""},
     kWedgeBase},
    {"V-08",
     "MDIN8F.BMP",
     "MDIN8M.BMP",
     {"6 KB TX", "5 KB RX", "2 GND", "3 +5V", "4 N.C.", "1 GND"},
     {"6 HOST RX", "5 HOST TX", "2 GND", "3 +5V", "", ""},
     {"1 KB TX", "2 KB RX", "3 HOST RX", "4 HOST TX", "5 GND", "6 +5V", "7 N.C.", "8 N.C."}},
    {"V-09",
     "MDIN4F.BMP",
     "MDIN4M.BMP",
     {"1 ADB", "2 PSW", "4 GND", "3 +5V", "", ""},
     {"1 ADB", "2 PSW", "4 GND", "3 +5V", "", ""},
     {"1 KB ADB", "2 KB PSW", "3 MAC ADB", "4 MAC PSW", "5 GND", "6 +5V", "7 N.C.", "8 N.C."}},
    {"V-10",
     "DB15F.BMP",
     "DB15M.BMP",
     {"3 CLK", "5 DATA", "1 GND", "9 +5V", "2 N.C.", "8 SHIELD"},
     {"3 CLK", "5 DATA", "1 GND", "9 +5V", "", ""},
     kWedgeBase},
    {"V-12",
     "MDIN6F.BMP",
     "MDIN6M.BMP",
     {"5 CLK", "1 DATA", "3 GND", "4 N.C.", "2 N.C.", "SHIELD"},
     {"5 CLK", "1 DATA", "3 GND", "4 N.C.", "", ""},
     {"1 KB CLK", "2 KB DATA", "3 PC CLK", "4 PC DATA", "5 GND", "6 EXT +5V", "7 N.C.", "8 N.C."}},
    {"K-20",
     "",
     "DB25F.BMP",
     {"", "", "", "", "", ""},
     {"", "", "7 GND", "", "3 RXD", "2 TXD"},
     kSerialBase},
    {"K-27",
     "",
     "DB9F.BMP",
     {"", "", "", "", "", ""},
     {"", "", "5 GND", "9 +5V", "2 RXD", "3 TXD"},
     kSerialBase},
    {"K-30",
     "",
     "DB9M.BMP",
     {"", "", "", "", "", ""},
     {"", "", "7 GND", "9 +5V", "2 WAND DATA", "3 N.C."},
     {"1 N.C.", "2 N.C.", "3 N.C.", "4 N.C.", "5 GND", "6 +5V IN", "7 WAND OUT", "8 N.C."}},
};

// --- Terminals ---------------------------------------------------------------
// Terminals of one keyboard family share its configuration number; the cable
// follows the host's keyboard connector.

struct Terminal {
    // The first field of the catalogue line and so what the sorting goes by. A comma in it would
    // shift the fields after it.
    const char* name;
    // Not unique: terminals with the same kind of keyboard repeat it. The rows noted as RS232
    // OUTPUT carry 255.
    int number;
    // Must be spelled exactly like a name in kCables, since the two tables are tied together by
    // this text alone.
    const char* cable;
    // Written in front of the slash in the last field, under the heading BASE.
    const char* tag;
    // Written after the slash, and may be empty. A leading *01 or *02 points to a technical note
    // and is followed directly by any further text, with no space between.
    const char* notes;
};

// The rows that begin with *01 spell this wording out themselves, so a change here has to be made
// there as well.
constexpr char kPowerSupply[] = "POWER SUPPLY REQUIRED";

// The order here is free, because catalogue_lines sorts the finished lines; a new terminal can go
// next to its relatives.
const Terminal kTerminals[] = {
    {"PC AT COMPATIBLE (DIN-5)", 1, "V-01", "QRB100", ""},
    {"PC PS/2 COMPATIBLE (MINI-DIN-6)", 1, "V-02", "QRB2", ""},
    {"PC AT KEYBOARD ON PS/2 PORT", 1, "V-04", "QRB2", "AT KEYBOARD ON PS/2 HOST"},
    {"PC XT COMPATIBLE (83 KEYS)", 2, "V-01", "QRB100", "SET KEYBOARD SWITCH TO XT"},
    {"PC SERIAL PORT (DB9)", 255, "K-27", "QRB2", "RS232 OUTPUT"},
    {"PC SERIAL PORT (DB25)", 255, "K-20", "QRB100", "RS232 OUTPUT"},
    {"LAPTOP PS/2 PORT", 1, "V-02", "QRB2", kPowerSupply},
    {"IBM PC/AT 5170", 1, "V-01", "QRB100", ""},
    {"IBM PC/XT 5160", 2, "V-01", "QRB100", ""},
    {"IBM PS/2 MODEL 30", 1, "V-02", "QRB100", ""},
    {"IBM PS/2 MODEL 50/60/70/80", 1, "V-02", "QRB100", ""},
    {"COMPAQ DESKPRO", 1, "V-02", "QRB2", ""},
    {"DELL OPTIPLEX (PS/2 PORT)", 1, "V-02", "QRB2", ""},
    {"HP VECTRA", 1, "V-02", "QRB2", ""},
    {"APPLE MACINTOSH (ADB)", 21, "V-09", "QRB2", "ADB KEYBOARD"},
    {"SUN SPARCSTATION TYPE 4", 20, "V-08", "QRB2", ""},
    {"SUN SPARCSTATION TYPE 5", 20, "V-08", "QRB2", ""},
    {"SUN ULTRA TYPE 6 (MINI-DIN-8)", 20, "V-08", "QRB2", ""},
    {"NEC PC-9801", 30, "V-08", "QRB2", "JAPANESE KEYBOARD"},
    {"IBM 3151", 3, "V-03", "QRB100", ""},
    {"IBM 3153", 3, "V-02", "QRB2", ""},
    {"IBM 3161", 3, "V-03", "QRB100", ""},
    {"IBM 3163", 3, "V-03", "QRB100", ""},
    {"IBM 3164", 3, "V-03", "QRB100", ""},
    {"IBM 3191", 6, "V-03", "QRB100", "122 KEYS"},
    {"IBM 3192", 6, "V-03", "QRB100", "122 KEYS"},
    {"IBM 3196", 4, "V-03", "QRB100", "122 KEYS"},
    {"IBM 3197", 4, "V-03", "QRB100", "122 KEYS"},
    {"IBM 3472 INFOWINDOW", 6, "V-03", "QRB100", ""},
    {"IBM 3476 INFOWINDOW", 4, "V-03", "QRB100", ""},
    {"IBM 3477 INFOWINDOW", 4, "V-03", "QRB100", ""},
    {"IBM 3486 INFOWINDOW II", 5, "V-02", "QRB2", ""},
    {"IBM 3487 INFOWINDOW II", 5, "V-02", "QRB2", ""},
    {"IBM 3488 INFOWINDOW II", 5, "V-02", "QRB2", ""},
    {"IBM 4683 POS (50 KEYS)", 7, "V-06", "QRB100", kPowerSupply},
    {"IBM 4693 POS (ANPOS)", 7, "V-06", "QRB100", kPowerSupply},
    {"IBM 4694 POS", 7, "V-06", "QRB2", kPowerSupply},
    {"IBM SUREPOS 500", 1, "V-02", "QRB2", ""},
    {"IBM SUREPOS 700", 1, "V-02", "QRB2", ""},
    {"DEC VT220", 8, "V-05", "QRB100", "LK201 KEYBOARD"},
    {"DEC VT240", 8, "V-05", "QRB100", "LK201 KEYBOARD"},
    {"DEC VT320", 8, "V-05", "QRB100", "LK201 KEYBOARD"},
    {"DEC VT330", 8, "V-05", "QRB100", "LK201 KEYBOARD"},
    {"DEC VT340", 8, "V-05", "QRB100", "LK201 KEYBOARD"},
    {"DEC VT420", 9, "V-05", "QRB100", "LK401 KEYBOARD"},
    {"DEC VT510 (PC MODE)", 1, "V-02", "QRB2", "SET KEYBOARD TO PC MODE"},
    {"DEC VT510 (VT MODE)", 10, "V-02", "QRB2", "SET KEYBOARD TO VT MODE"},
    {"DEC VT520", 10, "V-02", "QRB2", "SET KEYBOARD TO VT MODE"},
    {"DEC VT525", 10, "V-02", "QRB2", "SET KEYBOARD TO VT MODE"},
    {"WYSE 50", 11, "V-07", "QRB100", ""},
    {"WYSE 55", 11, "V-07", "QRB100", ""},
    {"WYSE 60 (ASCII KEYBOARD)", 11, "V-07", "QRB100", ""},
    {"WYSE 60 (EPC KEYBOARD)", 12, "V-01", "QRB100", "ENHANCED PC KEYBOARD"},
    {"WYSE 120", 12, "V-01", "QRB100", ""},
    {"WYSE 150", 11, "V-07", "QRB100", ""},
    {"WYSE 160", 12, "V-01", "QRB2", ""},
    {"WYSE 325", 11, "V-07", "QRB100", ""},
    {"WYSE 370", 12, "V-01", "QRB2", ""},
    {"TELEVIDEO 910", 13, "V-07", "QRB100", ""},
    {"TELEVIDEO 925", 13, "V-07", "QRB100", ""},
    {"TELEVIDEO 950", 13, "V-07", "QRB100", ""},
    {"TELEVIDEO 955", 13, "V-07", "QRB100", ""},
    {"TELEVIDEO 965", 13, "V-07", "QRB100", ""},
    {"QUME QVT 101", 13, "V-07", "QRB100", ""},
    {"ESPRIT 6310", 13, "V-07", "QRB100", ""},
    {"ADDS VIEWPOINT 60", 14, "V-07", "QRB100", ""},
    {"ADDS VIEWPOINT A2", 14, "V-07", "QRB100", ""},
    {"BOUNDLESS 4000", 14, "V-07", "QRB2", ""},
    {"LINK MC5", 19, "V-07", "QRB100", ""},
    {"LINK MC80", 19, "V-07", "QRB100", ""},
    {"HP 700/60", 18, "V-12", "QRB2", "*01POWER SUPPLY REQUIRED"},
    {"HP 700/92", 17, "V-01", "QRB2", "*02"},
    {"HP 700/94", 17, "V-01", "QRB2", "*02"},
    {"HP 700/96", 18, "V-12", "QRB2", "*01POWER SUPPLY REQUIRED"},
    {"HP 700/98", 18, "V-12", "QRB2", "*01POWER SUPPLY REQUIRED"},
    {"NCR 7052 POS", 22, "V-02", "QRB2", ""},
    {"NCR 7450 POS", 22, "V-02", "QRB2", ""},
    {"NCR 7454 POS", 22, "V-02", "QRB2", ""},
    {"WINCOR NIXDORF BEETLE", 1, "V-02", "QRB2", ""},
    {"FUJITSU TEAMPOS 3000", 1, "V-02", "QRB2", ""},
    {"TOSHIBA TEC M-3500", 1, "V-02", "QRB2", ""},
    {"SIEMENS NIXDORF 97801", 23, "V-10", "QRB100", ""},
    {"MEMOREX TELEX 2178", 24, "V-10", "QRB100", ""},
    {"UNISYS UTS 60", 25, "V-06", "QRB100", ""},
    {"BULL QUESTAR 200", 26, "V-06", "QRB100", ""},
    {"TANDEM 6530", 29, "V-06", "QRB100", ""},
    {"ICL 9518 POS (RS232)", 255, "K-20", "QRB100", "RS232 OUTPUT"},
    {"PSION WORKABOUT (WAND PORT)", 16, "K-30", "QRB2", "WAND EMULATION"},
    {"TELXON PTC-860 (WAND PORT)", 15, "K-30", "QRB100", "CODE 39 ONLY"},
    {"INTERMEC TRAKKER (WAND PORT)", 16, "K-30", "QRB2", "WAND EMULATION"},
};

// A fixed text rather than today's date, so running the tool again without changes gives the same
// catalogue. It has to be updated by hand along with the table.
constexpr char kCatalogueDate[] = "12-13-2026";

// Replaces any earlier file. The bytes are collected first and written in one call, so a single
// comparison of lengths covers all the lines; false means the file could not be opened or took
// fewer bytes.
bool write_text(const QString& path, const QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray bytes;
    // One byte per character, so table texts must stay within Latin-1. The line ends are written
    // out here because the file is opened without text mode, which makes the result the same on
    // each platform.
    for (const QString& l : lines) bytes += l.toLatin1() + "\r\n";
    return f.write(bytes) == bytes.size();
}

QStringList catalogue_lines() {
    QStringList entries;
    // The first row becomes "PC AT COMPATIBLE (DIN-5),1,V-01,QRB100/": the slash stays even when
    // there are no notes. The name goes in first and later arg calls search the result again, so a
    // name must not contain a percent sign followed by a digit.
    for (const Terminal& t : kTerminals)
        entries << QStringLiteral("%1,%2,%3,%4/%5")
                       .arg(QLatin1String(t.name))
                       .arg(t.number)
                       .arg(QLatin1String(t.cable), QLatin1String(t.tag), QLatin1String(t.notes));
    // In name order, character code by character code, as the add command keeps it.
    std::sort(entries.begin(), entries.end());
    // Put in front only after the sort. Sorted with the rest, these lines would land at the end,
    // as lower-case letters have higher codes than capitals.
    QStringList lines = {
        QStringLiteral("rem --- LAST UPDATED: ") + QLatin1String(kCatalogueDate),
        QStringLiteral("rem NAME,CONFIGURATION NUMBER,CABLE,BASE/NOTES"),
        QStringLiteral("rem *01 AND *02 LEAD TO TECHNICAL NOTES 01 AND 02"),
    };
    return lines + entries;
}

// Gives each cable one line of 23 fields known by position alone: the name, two pictures, then six
// keyboard, six system and eight base labels. Empty labels still take up a field.
QStringList cable_lines() {
    QStringList lines = {QStringLiteral("[CABLES]")};
    for (const Cable& c : kCables) {
        QStringList f = {QLatin1String(c.name), QLatin1String(c.keyboard), QLatin1String(c.system)};
        // The three groups must be added in this order. Keyboard labels fill fields 4 to 9, system
        // labels 10 to 15 and base labels 16 to 23, so base row 5 is field 20.
        for (auto* l : c.k) f << QLatin1String(l);
        for (auto* l : c.s) f << QLatin1String(l);
        for (auto* l : c.b) f << QLatin1String(l);
        lines << f.join(QLatin1Char(','));
    }
    return lines;
}

}  // namespace

// Returns 0 when all files were written, 1 when one failed and 2 for a wrong call.
int main(int argc, char* argv[]) {
    // Needed before any picture is made, since Qt cannot draw text without an application object.
    // It also takes Qt's own options out of the arguments, so "-platform offscreen" can be given
    // on a machine without a display and is gone before the count below.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quayline-make-data OUTPUT_FOLDER\n");
        return 2;
    }
    namespace d = quayline::data;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Just a path at this point; the folders are made in the icon loop.
    const QDir icons(out.filePath(QStringLiteral("desktop/icons/hicolor")));
    // The order matters: the output folder has to exist before the first file is opened in it. An
    // existing folder counts as success, and the first failure skips the remaining steps.
    bool ok = out.mkpath(QStringLiteral(".")) &&
              write_text(out.filePath(QStringLiteral("terminal.txt")), catalogue_lines()) &&
              write_text(out.filePath(QStringLiteral("cables.yxx")), cable_lines());
    // From here on ok comes first in each condition, so after a failure the loops still run but
    // draw and write nothing more. For DIN5 this writes DIN5F.bxx and then DIN5M.bxx.
    for (const ConnectorShape& c : kConnectors)
        for (const bool male : {false, true})
            ok = ok && d::write_bxx(d::connector_picture(c, male),
                                    out.filePath(c.file_stem + (male ? "M" : "F") + ".bxx"));
    // The file name is given here; the stem set inside base_connector_picture is not used for it.
    ok = ok &&
         d::write_bxx(d::base_connector_picture(), out.filePath(QStringLiteral("QRBCONN.BXX")));
    // The note number serves twice, choosing the resistor value in the picture and completing the
    // name, as in TechnicalNote01.bmp.
    for (int note : {1, 2})
        ok = ok && d::write_bmp8(d::board_picture(note),
                                 out.filePath(QStringLiteral("TechnicalNote0%1.bmp").arg(note)));
    ok = ok && d::write_gif(d::logo_picture(), out.filePath(QStringLiteral("Mainqrb2.gif")));
    ok = ok &&
         d::write_bmp8(d::show_details_picture(), out.filePath(QStringLiteral("ShowDetails.bmp")));
    // save picks the format from the file name's ending, here PNG.
    ok = ok && d::program_icon(32).save(out.filePath(QStringLiteral("Quayline.png")));
    for (int size : {32, 48, 64, 128, 256}) {
        // A single arg call replaces both markers, so 48 gives "48x48/apps", the folder layout of
        // a hicolor icon theme.
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        // Creates the missing parent folders too, and must come before save, which does not make
        // folders.
        ok = ok && icons.mkpath(folder) &&
             d::program_icon(size).save(icons.filePath(folder + QStringLiteral("/quayline.png")));
    }
    // The message names the output folder, not the file that failed. Files written before the
    // failure stay where they are.
    if (!ok) {
        std::fprintf(stderr, "quayline-make-data: could not write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
