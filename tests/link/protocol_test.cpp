/*
 * Checks the serial exchanges between a LinkFlow and a base (load, save, version, return to
 * defaults) over an in-process port. A test sets port.responder, or leaves the simulator behind
 * the port to answer, runs an operation, then compares the characters in port.sent, the image and
 * its base and file copies in AppState, the prompt's messages and the progress panel. Commands
 * travel as five plain letters, data as nibble pairs after an STX pair. Table-driven tests build a
 * new program for each case on the fixture's one port, so its responder, counters and unread
 * characters carry over unless reset.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>

#include "core/memory_map.h"
#include "core/param_table.h"
#include "link/fake_base_port.h"
#include "link/link_flow.h"
#include "link/nibble.h"
#include "link/recording_connection.h"
#include "link/serial_connection.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"

namespace quayline {
namespace {

using test::FakeBasePort;

// Each byte becomes two characters on the line, so a record of address and value is four. A braced
// list picks this overload; the vector one below serves streams whose length is computed.
QByteArray pairs(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out += nibble::pair(b);
    return out;
}
QByteArray pairs(const std::vector<int>& bytes) {
    QByteArray out;
    for (int b : bytes) out += nibble::pair(b);
    return out;
}
// The end of a cell stream is raw, not a nibble pair. QByteArrayLiteral takes its length from the
// array, so the zero character is kept; a plain C string conversion would drop it.
const QByteArray kEnd = QByteArrayLiteral("\xFF\x00");

// Records what an exchange shows on a progress panel.
struct PanelLog : ProgressReporter {
    // Captions get one entry per show_progress, while gauges and labels grow together, so an index
    // into one fits the other.
    QStringList captions;
    std::vector<int> gauges;
    QStringList labels;
    bool visible = false;
    void show_progress(const QString& caption) override {
        captions << caption;
        visible = true;
    }
    void set_progress(int gauge, const QString& label) override {
        gauges.push_back(gauge);
        labels << label;
    }
    void hide_progress() override { visible = false; }
};

// The main window's caption, as a load sets it.
class CaptionHost : public HeadlessFlowHost {
public:
    explicit CaptionHost(QString& caption) : caption_(caption) {}
    void set_caption(const QString& caption) override { caption_ = caption; }

private:
    // Refers to the string of the fixture, so a test can reset that string between cases and see
    // at once whether a load has written it.
    QString& caption_;
};

// Turns the chosen port number into a device name, so port 1 opens "fake1". Messages to the user
// still say COM1.
DeviceResolver fake_devices() {
    return [](int n) { return QStringLiteral("fake%1").arg(n); };
}
// Deadlines are short so that failures come quickly; their lengths are
// checked apart.
const SerialTimings kShortTimings{5, 400, 300};
const FinishPauses kShortPauses{1, 1, 1};

// A program of its own (state, prompt, link) on a shared port.
struct SerialProgram {
    // Members are built in the order they are declared, so state, prompt, serial and keyboard must
    // stay above flow, which is handed all four. The port number is set only after serial has
    // received link_settings, so the connection must read it when it opens the line.
    SerialProgram(SerialPort& port, LinkFlowHost& host)
        : serial(port, state.link_settings, fake_devices(), kShortTimings),
          flow(state, prompt, host, serial, keyboard, kShortPauses) {
        state.link_settings.port = 1;
    }
    AppState state;
    ScriptedPrompt prompt;
    SerialConnection serial;
    test::RecordingConnection keyboard;
    LinkFlow flow;
};

// A program with COM1 chosen, talking to an in-process base.
class Protocol : public ::testing::Test {
protected:
    // As in SerialProgram, declaration order matters here: base comes before port, caption before
    // host, and everything link is given before link itself. The panel is added in the body, when
    // all members exist.
    Protocol() : port(base) {
        state.link_settings.port = 1;
        link.add_progress(&panel);
    }
    // A base that answers the load command with these bytes.
    void answer_load_with(const QByteArray& bytes) {
        // The bytes are captured by copy because the responder runs later, when the operation
        // sends its command. Other input gets an empty answer, which the exchange sees as silence
        // and ends at its short deadline.
        port.responder = [bytes](const QByteArray& in) {
            return in.endsWith("QRBLO") ? bytes : QByteArray();
        };
    }
    void load_image(const std::vector<int>& cells) { test::load_cells(state, cells); }
    std::vector<int> image(const ConfigImage& img, int n) const {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(img.value(i));
        return out;
    }
    // Demands exactly one message since the prompt was last cleared. ASSERT_EQ leaves only this
    // helper, not the calling test, but it keeps boxes[0] from being read when there is none.
    void expect_one_message(const QString& title, const QString& text, PromptIcon icon) {
        const auto boxes = prompt.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].icon, icon);
    }

    AppState state;
    ScriptedPrompt prompt;
    BaseSimulator base;
    FakeBasePort port;
    QString caption = QStringLiteral("unchanged");
    CaptionHost host{caption};
    SerialConnection serial{port, state.link_settings, fake_devices(), kShortTimings};
    test::RecordingConnection keyboard;
    LinkFlow link{state, prompt, host, serial, keyboard, kShortPauses};
    PanelLog panel;
};

TEST_F(Protocol, loadBreaksThenAsksAndStoresEveryCell) {
    // Characters waiting from before the load must be dropped. Read as part of the answer, "stale"
    // would upset the search for STX.
    port.preload(QByteArrayLiteral("stale"));
    state.terminal_name = QStringLiteral("IBM");
    link.load_from_base();

    EXPECT_EQ(port.sent, QByteArray("QRBLO"));
    // The single entry 0 puts the break ahead of the first character sent.
    EXPECT_EQ(port.breaks, std::vector<int>{0});
    EXPECT_EQ(port.opened_device, QStringLiteral("fake1"));
    EXPECT_EQ(port.opened_settings, (LineSettings{9600, 'N', 8, StopBits::Two}));
    EXPECT_FALSE(port.is_open());
    EXPECT_EQ(state.cfg_size, kDefaultCfgSize);
    EXPECT_EQ(image(state.cfg_image, kDefaultCfgSize), default_configuration());
    // A complete load makes all three images equal, so the configuration counts as changed neither
    // since the base nor since the file.
    EXPECT_EQ(state.cfg_base_copy, state.cfg_image);
    EXPECT_EQ(state.cfg_file_copy, state.cfg_image);
    EXPECT_TRUE(state.cfg_loaded);
    EXPECT_TRUE(state.terminal_name.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Base Station Configuration"));
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_EQ(prompt.beeps(), 1);

    EXPECT_EQ(panel.captions, QStringList{QStringLiteral("Loading...")});
    // The first label belongs to the start of the transfer, before a cell has arrived, so index 50
    // is the label of the fiftieth cell.
    EXPECT_EQ(panel.labels.first(), QStringLiteral("0 %"));
    EXPECT_EQ(panel.labels[50], QStringLiteral("19 %"));  // 50 cells: floor(5000 / 255)
    EXPECT_EQ(panel.gauges.back(), 255);
    EXPECT_EQ(panel.labels.back(), QStringLiteral("100 %"));
    EXPECT_FALSE(panel.visible);
}

TEST_F(Protocol, breakLastsItsFullTime) {
    // Puts the default timings back in place of the short ones, since the length of the break is
    // what is measured here. The upper limit leaves room for a slow machine.
    serial.timings() = SerialTimings{};
    link.read_base_version();
    EXPECT_GE(port.break_ms, 220);
    EXPECT_LT(port.break_ms, 400);
}

TEST_F(Protocol, loadOffersToSaveAChangedImageFirst) {
    load_image(default_configuration());
    // Changing one cell after load_image makes the image differ from its copies, which is what
    // triggers the question. The answer has to be queued before the load asks. After "no" the load
    // goes on and the base's value replaces 0x55.
    state.cfg_image.set(3, 0x55);
    prompt.answer_no();
    link.load_from_base();
    expect_one_message(
        QStringLiteral("Load configuration"),
        QStringLiteral(
            "The actual configuration has changed\r\nSave current configuration to file?"),
        PromptIcon::Error);
    EXPECT_EQ(state.cfg_image.value(3), default_configuration()[3]);
}

TEST_F(Protocol, syncSkipsDc1Dc3AndPairsBeforeStx) {
    // Before STX, raw 0x11 and 0x13 are skipped one character at a time, also between pairs. The
    // pairs for 0x41 and 0x11 are read whole and dropped: an encoded 0x11 is data, not the raw
    // DC1. After the STX pair come 7 and 8, then the end, so two cells are stored.
    answer_load_with(QByteArrayLiteral("\x11\x13") + pairs({0x41, 0x11}) +
                     QByteArrayLiteral("\x13") + pairs({nibble::kStx, 7, 8}) + kEnd);
    link.load_from_base();
    EXPECT_EQ(state.cfg_size, 2);
    EXPECT_EQ(image(state.cfg_image, 2), (std::vector<int>{7, 8}));
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(Protocol, dc1InsideTheCellStreamEndsIt) {
    // The DC1 that is skipped before STX ends the stream once cells have begun. The pair for 9
    // behind it is not taken as a third cell.
    answer_load_with(pairs({nibble::kStx, 7, 8}) + QByteArrayLiteral("\x11\x00") + pairs({9}));
    link.load_from_base();
    EXPECT_EQ(state.cfg_size, 2);
}

TEST_F(Protocol, emptyStreamLeavesTheProgramAsItWas) {
    // STX followed at once by the end marker carries no cells. Such an answer must not mark a
    // configuration as loaded or change the caption.
    answer_load_with(pairs({nibble::kStx}) + kEnd);
    link.load_from_base();
    EXPECT_EQ(state.cfg_size, 0);
    EXPECT_FALSE(state.cfg_loaded);
    EXPECT_EQ(caption, QStringLiteral("unchanged"));
}

// Every way a load can fail: the message, and what stays of the cells.
TEST_F(Protocol, failedLoadsKeepTheLoadedConfiguration) {
    // With 300 cells the stream runs past the 256 an image can hold: the first 256 are stored and
    // the load then fails, although an end marker follows later.
    std::vector<int> long_stream(300, 0x21);
    const struct {
        const char* name;
        QByteArray answer;
        QString text;
        int cells_received;
    } cases[] = {
        {"no answer", {}, kNotConnected, 0},
        {"never STX", pairs({0x30, 0x31, 0x32}), kNotConnected, 0},
        {"pair cut short in sync", QByteArrayLiteral("\x11\x13"), kUndefined, 0},
        {"silent after 3 cells", pairs({nibble::kStx, 1, 2, 3}), kNotConnected, 3},
        {"end marker without its second character", pairs({nibble::kStx, 1}) + "\xFF",
         kNotConnected, 1},
        {"more than 256 cells", pairs({nibble::kStx}) + pairs(long_stream) + kEnd, kNotConnected,
         256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerialProgram program(port, host);
        AppState& fresh = program.state;
        ScriptedPrompt& p = program.prompt;
        LinkFlow& l = program.flow;
        // The earlier configuration has 97 cells, a number that none of the cases delivers, so a
        // cfg_size taken from the failed load would show.
        const std::vector<int> earlier(97, 0x44);
        test::load_cells(fresh, earlier);
        caption = QStringLiteral("unchanged");
        answer_load_with(c.answer);

        l.load_from_base();

        const auto boxes = p.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Comunication error"));
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].icon, PromptIcon::Question);
        EXPECT_EQ(p.beeps(), 1);
        EXPECT_FALSE(port.is_open());
        // A failed load is not a load, whatever cfg_size held before.
        EXPECT_EQ(fresh.cfg_size, 97);
        EXPECT_EQ(caption, QStringLiteral("unchanged"));
        EXPECT_EQ(image(fresh.cfg_file_copy, 97), earlier);
        // The cells received stay in the image and the base copy.
        for (int i = 0; i < 97; ++i) {
            // With three cells received, cells 0 to 2 hold 1, 2 and 3, and cells 3 to 96 still
            // hold 0x44. In the 256-cell case all 97 compared cells are 0x21.
            const int expected =
                i < c.cells_received ? (c.cells_received == 256 ? 0x21 : i + 1) : 0x44;
            ASSERT_EQ(fresh.cfg_image.value(i), expected) << i;
            ASSERT_EQ(fresh.cfg_base_copy.value(i), expected) << i;
        }
    }
}

TEST_F(Protocol, saveSendsEachRecordAndTheEndMarker) {
    load_image({0x10, 0x2F, 0x00});
    // Changed only in the image, so cell 1 has to reach the base as 0xA5 and not as the 0x2F in
    // the copies.
    state.cfg_image.set(1, 0xA5);
    link.pauses().save_ms = 1;
    EXPECT_TRUE(link.save_to_base());

    // After the plain command each cell goes out as its address and its value, in address order. A
    // lone 255 in the place of an address closes the save, and the base then holds the new values.
    EXPECT_EQ(port.sent, QByteArray("QRBSA") + pairs({0, 0x10, 1, 0xA5, 2, 0x00, 255}));
    EXPECT_EQ(port.breaks, std::vector<int>{0});
    EXPECT_EQ(base.memory(), (std::vector<int>{0x10, 0xA5, 0x00}));
    EXPECT_EQ(base.saves_completed(), 1);
    EXPECT_FALSE(changed_since_base(state));
    // A save to the base updates the base copy only. The file copy still has 0x2F in cell 1, so
    // the user can still be asked to save to a file.
    EXPECT_TRUE(changed_since_file(state));
    EXPECT_EQ(panel.captions, QStringList{QStringLiteral("Storing...")});
    // The gauge starts at 0, then takes the address of each cell sent (0, 1, 2), and jumps to 255
    // at the end however few cells there were.
    EXPECT_EQ(panel.gauges, (std::vector<int>{0, 0, 1, 2, 255}));
    EXPECT_TRUE(prompt.messages().empty());
}

// A keyboard-loaded image: all 256 cells in use, the mask area ending in
// cell `end`, the base's leftovers beyond it.
std::vector<int> image_with_area_end_at(int end) {
    std::vector<int> cells = default_configuration();
    cells.resize(256, 0xFF);
    // Fills the cells behind the first kMaskCount of the area with 0x01, so that the end mark set
    // at `end` below is the one a save finds.
    for (int a = cells::kMaskAreaFirst + cells::kMaskCount; a < end; ++a) cells[a] = 0x01;
    cells[end] = cells::kEndOfMasks;
    return cells;
}

// After a keyboard load all 256 cells are in use; the serial save stops at
// the mask area's end so that no record is addressed 254 or 255.
TEST_F(Protocol, serialSaveSendsCellsUpToTheMaskAreaEnd) {
    // Plays a base that accepts everything: STX for the command, and each four-character record
    // sent back unchanged. The end marker is a single pair of two characters and gets no reply.
    const auto echo_all = [](const QByteArray& in) {
        if (in == "QRBSA") return pairs({nibble::kStx});
        return in.size() == 4 ? in : QByteArray();
    };
    // The two ends are that of the default configuration and 253, the highest address a record can
    // have: as an address, 254 aborts a save and 255 completes it.
    for (int end : {kDefaultCfgSize - 1, 253}) {
        SCOPED_TRACE(end);
        port.sent.clear();
        port.responder = echo_all;
        const std::vector<int> cells = image_with_area_end_at(end);
        load_image(cells);
        EXPECT_TRUE(link.save_to_base());
        QByteArray records;
        for (int a = 0; a <= end; ++a) records += pairs({a, cells[a]});
        EXPECT_EQ(port.sent, QByteArray("QRBSA") + records + pairs({nibble::kEndMarker}));
        EXPECT_EQ(state.cfg_size, 256);
    }
}

TEST_F(Protocol, serialSaveRefusesAnAreaThatReachesCell254) {
    // An image without an end of its mask area is refused like one whose area ends in cell 254.
    // The check comes before the port is opened, so the base sees neither a break nor a command.
    const std::vector<int> no_area_end(256, 0x01);
    for (const auto& cells : {image_with_area_end_at(254), no_area_end}) {
        // expect_one_message counts everything since the last clear, so the second image needs an
        // empty prompt.
        prompt.clear();
        load_image(cells);
        EXPECT_FALSE(link.save_to_base());
        EXPECT_TRUE(port.sent.isEmpty());
        EXPECT_TRUE(port.breaks.empty());
        EXPECT_EQ(port.opens, 0);
        expect_one_message(QStringLiteral("Comunication error"), kSaveNeedsKeyboardLine,
                           PromptIcon::Question);
        EXPECT_TRUE(kSaveNeedsKeyboardLine.contains(QStringLiteral("keyboard line")));
    }
}

// A line that goes away ends every exchange at once, whatever it delivered
// before, with the link's own message.
TEST_F(Protocol, hangUpEndsTheExchangeAtOnce) {
    const struct {
        const char* name;
        QByteArray command;
        QByteArray answer;
        std::function<bool(LinkFlow&)> run;
    } cases[] = {
        {"load", "QRBLO", pairs({nibble::kStx, 1, 2}),
         [](LinkFlow& l) { return l.load_from_base(); }},
        {"version", "QRBVE", pairs({nibble::kStx, 'V'}),
         [](LinkFlow& l) { return l.read_base_version(); }},
        {"defaults", "QRBDE", pairs({nibble::kStx, 1}),
         [](LinkFlow& l) {
             PanelLog unused;
             return l.restore_base_defaults(unused).has_value();
         }},
        {"before the answer", "QRBVE", {}, [](LinkFlow& l) { return l.read_base_version(); }},
        {"save", "QRBSA", pairs({nibble::kStx}), [](LinkFlow& l) { return l.save_to_base(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerialProgram program(port, host);
        // With deadlines of a minute, an exchange that merely waited for its time to run out would
        // fail the limit of 20 seconds below.
        program.serial.timings() = SerialTimings{5, 60000, 60000};
        // The image and the file copy agree, so the load has no unsaved change to ask about and
        // the failure's message stays the only one. The size of 1 gives the save a cell to send.
        program.state.cfg_image.set(0, 1);
        program.state.cfg_file_copy.set(0, 1);
        program.state.cfg_size = 1;
        port.responder = [&](const QByteArray& in) {
            if (in == c.command) {
                // Delivers the answer itself before hanging up, so those characters are already on
                // the line when it goes away. An answer returned from the responder would come
                // after the hang-up.
                port.deliver(c.answer);
                port.hang_up();
            }
            return QByteArray();
        };
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(c.run(program.flow));
        // Far sooner than the deadline that would end it otherwise.
        EXPECT_LT(clock.elapsed(), 20000);
        ASSERT_EQ(program.prompt.messages().size(), 1u);
        EXPECT_EQ(program.prompt.messages()[0].title, kCommErrorTitle);
        EXPECT_EQ(program.prompt.messages()[0].text, kNotConnected);
        EXPECT_FALSE(port.is_open());
    }
}

// A base that talks without end: each answer is read only up to its bound.
TEST_F(Protocol, endlessAnswersStopAtTheirBounds) {
    const QByteArray endless = pairs(std::vector<int>(100000, 0x41));
    const QByteArray stx = pairs({nibble::kStx});
    const struct {
        const char* name;
        QByteArray command;
        QByteArray answer;
        // Counted in characters, two to a pair. For the version this is the STX, kMaxVersionChars
        // pairs of text and one more pair that shows the text is too long.
        qint64 most_read;
        std::function<bool(LinkFlow&)> run;
    } cases[] = {
        {"version text", "QRBVE", stx + endless, 2 * (1 + kMaxVersionChars + 1),
         [](LinkFlow& l) { return l.read_base_version(); }},
        {"defaults answer", "QRBDE", stx + endless, 2 * (1 + kMaxDefaultsPairs + 1),
         [](LinkFlow& l) {
             PanelLog unused;
             return l.restore_base_defaults(unused).has_value();
         }},
        {"search for STX", "QRBLO", endless, 2 * (kMaxStxSearchPairs + 1),
         [](LinkFlow& l) { return l.load_from_base(); }},
        {"DC1 without end", "QRBLO", QByteArray(200000, nibble::kDc1), 2 * (kMaxStxSearchPairs + 1),
         [](LinkFlow& l) { return l.load_from_base(); }},
        {"cell stream", "QRBLO", stx + pairs(std::vector<int>(100000, 0x01)),
         2 * (1 + cells::kCellCount + 1), [](LinkFlow& l) { return l.load_from_base(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerialProgram program(port, host);
        port.read(port.bytes_waiting());  // what the last case left on the line
        // Reset only after the leftovers have been read, so that they do not count against this
        // case's limit.
        port.bytes_read = 0;
        port.responder = [&](const QByteArray& in) {
            return in == c.command ? c.answer : QByteArray();
        };
        EXPECT_FALSE(c.run(program.flow));
        EXPECT_LE(port.bytes_read, c.most_read);
        ASSERT_EQ(program.prompt.messages().size(), 1u);
        EXPECT_EQ(program.prompt.messages()[0].text, kNotConnected);
        EXPECT_TRUE(program.state.base_version_text.isEmpty());
    }

    // Right at the bound, the answers are still whole.
    port.responder = [](const QByteArray&) {
        return pairs({nibble::kStx}) + pairs(std::vector<int>(kMaxVersionChars, 'A')) +
               pairs({nibble::kEtx});
    };
    EXPECT_TRUE(link.read_base_version());
    EXPECT_EQ(state.base_version_text, QString(kMaxVersionChars, QLatin1Char('A')));
    // STX is the last pair the search may read: kMaxStxSearchPairs - 1 others come first. The one
    // cell behind it, 5, must still load.
    answer_load_with(pairs(std::vector<int>(kMaxStxSearchPairs - 1, 0x41)) +
                     pairs({nibble::kStx, 5}) + kEnd);
    link.load_from_base();
    EXPECT_EQ(state.cfg_size, 1);
}

TEST_F(Protocol, wrongEchoAbortsTheSave) {
    BaseSimOptions options;
    options.fault = BaseFault::WrongEcho;
    options.fault_cell = 2;
    BaseSimulator faulty(BaseSimulator::default_memory(), options);
    port.responder = [&faulty](const QByteArray& in) { return faulty.receive(in); };
    std::vector<int> cells = {1, 2, 3, 4, 5};
    load_image(cells);
    // Changes the image only, so the base copy still holds 1 to 5 and shows below which cells the
    // save has marked as sent.
    for (int i = 0; i < 5; ++i) state.cfg_image.set(i, 0x60 + i);

    EXPECT_FALSE(link.save_to_base());
    // The wrong echo to cell 2 stops the save there: cells 3 and 4 are not sent, and a lone 254
    // tells the base to abort. The base then keeps its old memory, cells 0 and 1 included.
    EXPECT_EQ(port.sent, QByteArray("QRBSA") + pairs({0, 0x60, 1, 0x61, 2, 0x62, 254}));
    expect_one_message(QStringLiteral("Comunication error"), kTryAgain, PromptIcon::Question);
    EXPECT_EQ(faulty.saves_aborted(), 1);
    EXPECT_EQ(faulty.memory(), BaseSimulator::default_memory());
    // The cells sent are in the base copy; the others are not.
    EXPECT_EQ(image(state.cfg_base_copy, 5), (std::vector<int>{0x60, 0x61, 0x62, 4, 5}));
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(port.is_open());
}

TEST_F(Protocol, saveFailuresAndTheirMessages) {
    const struct {
        const char* name;
        FakeBasePort::Responder responder;
        QString text;
    } cases[] = {
        {"no answer to the command", [](const QByteArray&) { return QByteArray(); }, kNotConnected},
        {"no echo", [](const QByteArray& in) { return in == "QRBSA" ? pairs({2}) : QByteArray(); },
         kTryAgain},
        {"short echo", [](const QByteArray& in) { return in == "QRBSA" ? pairs({2}) : in.left(3); },
         kTryAgain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerialProgram program(port, host);
        ScriptedPrompt& p = program.prompt;
        AppState& s = program.state;
        LinkFlow& l = program.flow;
        // Image and base copy differ in all three cells, so a save that updated the copy before
        // the base had answered would be noticed.
        for (int i = 0; i < 3; ++i) {
            s.cfg_image.set(i, 9);
            s.cfg_base_copy.set(i, 1);
        }
        s.cfg_size = 3;
        port.responder = c.responder;
        EXPECT_FALSE(l.save_to_base());
        ASSERT_EQ(p.messages().size(), 1u);
        EXPECT_EQ(p.messages()[0].text, c.text);
        EXPECT_EQ(p.messages()[0].title, QStringLiteral("Comunication error"));
        // Unanswered, the image is not marked as being in the base.
        if (c.text == kNotConnected) {
            EXPECT_TRUE(changed_since_base(s));
        }
    }
}

TEST_F(Protocol, saveThatCannotOpenThePortSaysNothing) {
    load_image({1, 2});
    // save_if_reachable treats a port that cannot be opened as no reason to bother the user: it
    // returns false without any prompt event.
    port.open_error = PortOpenError::AlreadyOpen;
    EXPECT_FALSE(link.save_if_reachable());
    EXPECT_TRUE(prompt.events().empty());
    EXPECT_TRUE(port.sent.isEmpty());
}

TEST_F(Protocol, returnToDefaultReloadsTheDefaultsIntoTheImage) {
    // 120 cells of 0x77, more than the defaults have, so the tests below can tell reloaded cells
    // from those left alone.
    std::vector<int> cells(120, 0x77);
    load_image(cells);
    state.terminal_name = QStringLiteral("IBM");
    PanelLog system_panel;
    EXPECT_TRUE(link.restore_base_defaults(system_panel));

    EXPECT_EQ(port.sent, QByteArray("QRBDEQRBLO"));
    // The second break comes after the five characters of QRBDE: the reload is a command of its
    // own and starts with a break like any other.
    EXPECT_EQ(port.breaks, (std::vector<int>{0, 5}));
    expect_one_message(QStringLiteral("Return to Default"),
                       QStringLiteral("Base Station is loading its Default settings\r\r"
                                      "Please wait until it restarts before continue"),
                       PromptIcon::Information);
    EXPECT_EQ(image(state.cfg_image, kDefaultCfgSize), default_configuration());
    EXPECT_EQ(image(state.cfg_base_copy, kDefaultCfgSize), default_configuration());
    EXPECT_EQ(state.cfg_image.value(100), 0x77);  // beyond the defaults: untouched
    // The size stays at 120, since a return to defaults overwrites the leading cells and does not
    // shrink the configuration. The file copy keeps 0x77, so the image now differs from the file.
    EXPECT_EQ(state.cfg_size, 120);
    EXPECT_EQ(state.cfg_file_copy.value(0), 0x77);
    EXPECT_TRUE(state.terminal_name.isEmpty());
    EXPECT_EQ(system_panel.captions, QStringList{QStringLiteral("Loading...")});
    EXPECT_EQ(system_panel.labels.back(), QStringLiteral("100 %"));
    EXPECT_TRUE(panel.captions.isEmpty());  // the main window's panel stays out of it
}

TEST_F(Protocol, defaultsThatStallFailAndKeepWhatArrived) {
    load_image(std::vector<int>(10, 0x77));
    // Stalls in the answer to "QRBDE", which has no end of its own.
    port.responder = [](const QByteArray& in) {
        return in == "QRBDE" ? pairs({nibble::kStx, 0x4F}) : QByteArray();
    };
    PanelLog unused;
    EXPECT_FALSE(link.restore_base_defaults(unused));
    expect_one_message(QStringLiteral("Comunication error"), kNotConnected, PromptIcon::Question);
    // QRBLO is missing: without a complete answer to QRBDE the flow does not go on to the reload.
    EXPECT_EQ(port.sent, QByteArray("QRBDE"));

    // Stalls after three cells of the reload.
    prompt.clear();
    port.sent.clear();
    port.responder = [](const QByteArray& in) {
        if (in == "QRBDE") return pairs({nibble::kStx, nibble::kEtx});
        return in == "QRBLO" ? pairs({nibble::kStx, 1, 2, 3}) : QByteArray();
    };
    PanelLog system_panel;
    EXPECT_FALSE(link.restore_base_defaults(system_panel));
    EXPECT_EQ(port.sent, QByteArray("QRBDEQRBLO"));
    // The restart notice comes first, since QRBDE was answered in full, and the failure of the
    // reload second.
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_EQ(prompt.messages()[1].text, kNotConnected);
    EXPECT_EQ(image(state.cfg_image, 4), (std::vector<int>{1, 2, 3, 0x77}));
    EXPECT_EQ(image(state.cfg_base_copy, 4), (std::vector<int>{1, 2, 3, 0x77}));
    EXPECT_EQ(image(state.cfg_file_copy, 4), std::vector<int>(4, 0x77));
    EXPECT_EQ(state.cfg_size, 10);
    EXPECT_FALSE(system_panel.visible);
}

TEST_F(Protocol, versionReadsTheTextUpToEtx) {
    BaseSimOptions options;
    options.version_text = QStringLiteral("V2.07");
    BaseSimulator versioned({}, options);
    port.responder = [&versioned](const QByteArray& in) { return versioned.receive(in); };
    EXPECT_TRUE(link.read_base_version());
    EXPECT_EQ(state.base_version_text, QStringLiteral("V2.07"));
    EXPECT_EQ(port.sent, QByteArray("QRBVE"));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_TRUE(prompt.messages().empty());

    // An empty text is a valid answer: the call succeeds and replaces the V2.07 read before.
    port.responder = [](const QByteArray&) { return pairs({nibble::kStx, nibble::kEtx}); };
    EXPECT_TRUE(link.read_base_version());
    EXPECT_TRUE(state.base_version_text.isEmpty());

    // Without ETX the text is incomplete, so the "A" that did arrive is not stored.
    port.responder = [](const QByteArray&) { return pairs({nibble::kStx, 0x41}); };
    EXPECT_FALSE(link.read_base_version());
    EXPECT_TRUE(state.base_version_text.isEmpty());
    EXPECT_EQ(prompt.messages().back().text, kNotConnected);
}

// With the keyboard link chosen every operation goes to it, and the serial
// line's restart notice of a return to defaults is not shown.
TEST_F(Protocol, keyboardLinkTakesEveryOperation) {
    state.link_kind = LinkKind::Keyboard;
    PanelLog unused;
    link.load_from_base();
    link.save_to_base();
    link.read_base_version();
    link.restore_base_defaults(unused);
    link.reset_base_by_keyboard();
    // Defaults appears once although the flow has two halves for it, because RecordingConnection
    // does not record reload_defaults.
    EXPECT_EQ(keyboard.asked, (std::vector<LinkOperation>{
                                  LinkOperation::Load, LinkOperation::Save, LinkOperation::Version,
                                  LinkOperation::Defaults, LinkOperation::Reset}));
    EXPECT_EQ(port.opens, 0);
    EXPECT_TRUE(prompt.messages().empty());
}

// Cells as a connection reports them, in order.
struct CellLog : TransferObserver {
    void transfer_started() override { started = true; }
    void cell_transferred(int address) override { cells.push_back(address); }
    void transfer_finished() override { finished = true; }
    bool started = false;
    bool finished = false;
    // Holds the addresses reported, not the values received, which come back in the Reception.
    std::vector<int> cells;
};

// The protocol alone: values and failures, the line left open only between
// the two halves of a return to defaults.
TEST_F(Protocol, connectionReturnsValuesAndKeepsTheLineOnlyBetweenDefaultHalves) {
    // The line has to stay open after this half, because reload_defaults goes on with the same
    // session and closes it.
    ASSERT_TRUE(serial.start_defaults());
    EXPECT_TRUE(port.is_open());
    EXPECT_EQ(port.sent, QByteArray("QRBDE"));
    CellLog log;
    const Reception received = serial.reload_defaults(log);
    ASSERT_TRUE(received.outcome);
    ASSERT_EQ(received.cells.size(), static_cast<std::size_t>(kDefaultCfgSize));
    EXPECT_EQ(received.cells[3], default_configuration()[3]);
    EXPECT_FALSE(port.is_open());
    EXPECT_TRUE(log.started && log.finished);
    ASSERT_EQ(log.cells.size(), static_cast<std::size_t>(kDefaultCfgSize));
    EXPECT_EQ(log.cells[3], 3);

    answer_load_with(QByteArrayLiteral("\x11\x13"));
    const Reception cut = serial.load(log);
    ASSERT_FALSE(cut.outcome);
    EXPECT_EQ(cut.outcome.reason(), kUndefined);
    EXPECT_FALSE(port.is_open());

    port.sent.clear();
    port.open_error = PortOpenError::AlreadyOpen;
    const Result<QString> version = serial.version(log);
    ASSERT_FALSE(version);
    // The reason names the port as the user knows it, COM1, not the device "fake1" that the
    // resolver returns.
    EXPECT_EQ(version.reason(),
              port_open_message(PortOpenError::AlreadyOpen, QStringLiteral("COM1")));
    EXPECT_TRUE(port.sent.isEmpty());
    // Failures come back as values only. Showing them is left to LinkFlow, so the connection can
    // be used without a prompt.
    EXPECT_TRUE(prompt.events().empty());
}

}  // namespace
}  // namespace quayline
