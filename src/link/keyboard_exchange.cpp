/*
 * Carries out five operations against a base station that is told what to do through lock-key
 * changes and answers by typing hexadecimal text. Each one follows the same path: prepare the
 * panel, empty the answer, send a command, then wait until the typed answer has the expected form
 * or a deadline passes. Load and restore end in the same receive step, which decodes the whole
 * memory. The answer object is shared by all the steps, so it has to be emptied before each new
 * reply is due. A failure at any step ends the operation at once with a title and text for the
 * user.
 */
#include "link/keyboard_exchange.h"

namespace quayline {

namespace {

const QByteArray kLoadCommand = QByteArrayLiteral("MLOAD\r");
const QByteArray kSaveCommand = QByteArrayLiteral("MSAVE\r");
const QByteArray kDefaultsCommand = QByteArrayLiteral("MDEFAULT\r");
const QByteArray kVersionCommand = QByteArrayLiteral("MVERSION\r");
const QByteArray kResetCommand = QByteArrayLiteral("MRESET\r");
const QByteArray kEnq = QByteArrayLiteral("\x05");

// The base replies in typed text, so each of its codes arrives as two characters and not as one
// control byte.
const QString kAck = QStringLiteral("06");
const QString kRefused = QStringLiteral("15");
constexpr int kAckLength = 2;
// The 256 cells plus one closing check group; at three characters a group that makes the 771 of
// kConfigurationAnswerLength, so the two constants must change together.
constexpr int kGroups = 257;
constexpr int kEmptyCellByte = 0xFF;

const QString kReceivingTitle = QStringLiteral("Receiving settings");
const QString kSendingTitle = QStringLiteral("Sending Settings");
const QString kDefaultsTitle = QStringLiteral("Default settings");
const QString kVersionTitle = QStringLiteral("Getting Version");
const QString kResetTitle = QStringLiteral("Resetting Base Station");

const QString kUnableToCommunicate = QStringLiteral(
    "Unable to comunicate with Base Station\rPlease, verify connections and retry again.");
const QString kReceiveError =
    QStringLiteral("Unexpected error while receiving settings.\rPlease, retry again.");
const QString kSendError =
    QStringLiteral("Unexpected error while sending settings.\rPlease, retry again.");
const QString kNotAnswering =
    QStringLiteral("Base Station is not answering\rPlease, verify connections and retry again.");
const QString kVersionError =
    QStringLiteral("Error while receiving version.\rPlease, verify connections and retry again.");

// Accepts capitals only, so the text has to be upper-cased before it is tested here.
bool is_hex_digit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

QString keyboard_caption(LinkOperation op) {
    switch (op) {
        case LinkOperation::Load:
            return QStringLiteral("Load Settings");
        case LinkOperation::Save:
            return QStringLiteral("Save Settings");
        case LinkOperation::Defaults:
            return QStringLiteral("Default Settings");
        case LinkOperation::Version:
            return QStringLiteral("Get Version");
        case LinkOperation::Reset:
            return QStringLiteral("Reset Base Station");
    }
    return {};
}

QString keyboard_status(LinkOperation op) {
    switch (op) {
        case LinkOperation::Load:
            return QStringLiteral("Reading settings from Base Station ...");
        case LinkOperation::Save:
            return QStringLiteral("Storing settings to Base Station ...");
        case LinkOperation::Defaults:
            return QStringLiteral("Setting Defaults in Base Station ...");
        case LinkOperation::Version:
            return QStringLiteral("Getting Version from Base Station ...");
        case LinkOperation::Reset:
            return QStringLiteral("Resetting Base Station ...");
    }
    return {};
}

// Defaults shares the notice of Load because both end by receiving a configuration. Version and
// Reset give nullopt, so no success notice exists for them.
std::optional<SuccessNotice> keyboard_success_notice(LinkOperation op) {
    switch (op) {
        case LinkOperation::Load:
        case LinkOperation::Defaults:
            return SuccessNotice{kReceivingTitle, QStringLiteral("Settings already received.")};
        case LinkOperation::Save:
            return SuccessNotice{kSendingTitle, QStringLiteral("Settings already sent.")};
        case LinkOperation::Version:
        case LinkOperation::Reset:
            break;
    }
    return std::nullopt;
}

KeyboardExchange::KeyboardExchange(KeyboardLocks& locks, TypedAnswer& answer, KeyboardPanel& panel,
                                   KeyboardTimings timings)
    : locks_(locks), answer_(answer), panel_(panel), timings_(timings) {}

bool KeyboardExchange::send(const QByteArray& text, SendMode mode) {
    return send_by_lock_keys(locks_, text, mode, panel_, timings_);
}

// The base's reply goes to whatever holds the keyboard focus, so the focus is taken before each
// wait. The whole answer must equal "06": a stray character left in front of it would keep the
// test from matching, which is why callers clear the answer beforehand.
WaitEnd KeyboardExchange::wait_for_ack(int ms) {
    panel_.focus_answer();
    return wait_for_answer(answer_, ms,
                           [](const TypedAnswer& a) { return a.text().toUpper() == kAck; });
}

// A maximum of 1 serves the operations that have no progress to count: the gauge stays at 0 while
// the label tells what is going on.
void KeyboardExchange::begin(int gauge_maximum, const QString& label) {
    panel_.set_gauge_range(0, gauge_maximum);
    panel_.set_gauge_value(0);
    panel_.show_gauge(true);
    panel_.set_label(label);
    panel_.show_label(true);
}

Result<KeyboardExchange::Cells> KeyboardExchange::receive_configuration(const QString& title) {
    panel_.focus_answer();
    // The panel changes only when the percentage does: a step for every
    // typed character would repaint it some five hundred times.
    qsizetype shown_percent = -1;
    // Whole division keeps the label still between steps: 7 characters give 700 / 771 = 0, and 8
    // give 800 / 771 = 1, the first change after "0 %". The gauge itself counts characters, so its
    // range must already run to 771, which both callers arrange through begin().
    const auto progress = QObject::connect(&answer_, &TypedAnswer::changed, [&, this] {
        const auto length = answer_.text().size();
        const qsizetype percent = length * 100 / kConfigurationAnswerLength;
        if (percent == shown_percent) return;
        shown_percent = percent;
        panel_.set_gauge_value(static_cast<int>(length));
        panel_.set_label(QString::number(percent) + QStringLiteral(" %"));
    });
    // The time limit here is the silence between two characters, not the length of the whole
    // answer, so a slow but steady base is not cut off.
    const WaitEnd end = wait_for_answer(
        answer_, timings_.silence_ms,
        [](const TypedAnswer& a) { return a.text().size() == kConfigurationAnswerLength; }, true);
    // The handler refers to local variables of this call, so it must be disconnected before any
    // return; a later change of the answer would otherwise reach dead variables.
    QObject::disconnect(progress);
    if (end != WaitEnd::Met) return fail(title, kUnableToCommunicate);

    const QString text = answer_.text().toUpper();
    panel_.show_gauge(false);
    panel_.show_label(false);
    // Decoded whole and checked before a cell changes: a bad answer leaves
    // the image as it was.
    Cells cells(cells::kCellCount);
    int check = 0;
    // Group k starts at character 3 * k: group 2 is the digits at 6 and 7 and the blank at 8. A
    // wrong character in any of the three places rejects the answer, as hex_value would otherwise
    // read it as a 0.
    for (int k = 0; k < kGroups; ++k) {
        const QChar high = text[3 * k];
        const QChar low = text[3 * k + 1];
        if (!is_hex_digit(high) || !is_hex_digit(low) || text[3 * k + 2] != QLatin1Char(' '))
            return fail(title, kReceiveError);
        const int v = hex_value(text.mid(3 * k, 2));
        // The last group, k = 256, takes part in the check but is not a cell.
        if (k < cells::kCellCount)
            cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
        check ^= v;
    }
    // The closing group must equal the XOR of all the cells, which brings the total to 0. Cells 12
    // and 34 with the rest zero need a check group of 26, since 12 ^ 34 = 26 in hexadecimal.
    if (check != 0) return fail(title, kReceiveError);
    return cells;
}

Result<KeyboardExchange::Cells> KeyboardExchange::load() {
    begin(kConfigurationAnswerLength, QStringLiteral("0 %"));
    answer_.clear(kAckLength);
    if (!send(kLoadCommand) || wait_for_ack(timings_.ack_ms) != WaitEnd::Met)
        return fail(kReceivingTitle, kUnableToCommunicate);
    // Cleared before sending and not after: send() lets events through, so the base may already be
    // typing when it returns, and clearing then would lose the start of the answer.
    answer_.clear(kConfigurationAnswerLength);
    if (!send(kEnq)) return fail(kReceivingTitle, kUnableToCommunicate);
    return receive_configuration(kReceivingTitle);
}

Status KeyboardExchange::save(const ConfigImage& image, TransferObserver& observer) {
    // No range is set here, unlike in begin(), because sending in Data mode sets its own range
    // from the size of the block.
    panel_.set_gauge_value(0);
    panel_.show_gauge(true);
    panel_.set_label(QStringLiteral("0 %"));
    panel_.show_label(true);
    answer_.clear(kAckLength);
    if (!send(kSaveCommand) || wait_for_ack(timings_.ack_ms) != WaitEnd::Met)
        return fail(kSendingTitle, kUnableToCommunicate);
    answer_.clear(kAckLength);

    QByteArray block;
    // Every cell takes its place in the block, an empty one as 255, so that the position of a byte
    // is always its cell number.
    for (int k = 0; k < cells::kCellCount; ++k)
        block.append(static_cast<char>(image.is_empty(k) ? kEmptyCellByte : image.value(k)));
    // Data mode adds the XOR of the block as one more byte, so 257 bytes go out for the 256 cells.
    if (!send(block, SendMode::Data)) return fail(kSendingTitle, kSendError);

    panel_.focus_answer();
    // A refusal ends the wait as well, so the user hears of it at once and not after the full
    // deadline; the two answers are told apart below.
    const WaitEnd end = wait_for_answer(answer_, timings_.ack_ms, [](const TypedAnswer& a) {
        const QString t = a.text().toUpper();
        return t == kAck || t == kRefused;
    });
    if (end != WaitEnd::Met) return fail(kSendingTitle, kNotAnswering);
    if (answer_.text() == kRefused) return fail(kSendingTitle, kSendError);

    // The base has taken the block; storing it follows.
    observer.transfer_finished();
    panel_.set_label(QStringLiteral("Updating settings, please wait..."));
    // The next wait looks for the same "06" that has just been received, so the old one must go or
    // the two could not be told apart.
    answer_.clear(kAckLength);
    if (wait_for_ack(timings_.stored_ms) != WaitEnd::Met) return fail(kSendingTitle, kNotAnswering);
    return {};
}

// The base acknowledges twice: first the command, then, within the much longer restart_ms, that it
// is back with its defaults. Only after the second does the enquiry go out that makes it type its
// settings.
Result<KeyboardExchange::Cells> KeyboardExchange::restore_defaults() {
    begin(1, QStringLiteral("Setting Base Defaults..."));
    answer_.clear(kAckLength);
    if (!send(kDefaultsCommand) || wait_for_ack(timings_.ack_ms) != WaitEnd::Met)
        return fail(kDefaultsTitle, kUnableToCommunicate);
    answer_.clear(kAckLength);

    // Sets the gauge up again, from 0 to 771, for the configuration that follows the restart.
    begin(kConfigurationAnswerLength, QStringLiteral("Waiting for settings, Please wait..."));
    if (wait_for_ack(timings_.restart_ms) != WaitEnd::Met)
        return fail(kReceivingTitle, kUnableToCommunicate);
    answer_.clear(kConfigurationAnswerLength);

    if (!send(kEnq)) return fail(kDefaultsTitle, kUnableToCommunicate);
    return receive_configuration(kReceivingTitle);
}

// No acknowledgement comes first here: the version line is itself the reply, and its end, not a
// length, completes the wait.
Result<QString> KeyboardExchange::read_version() {
    begin(1, QStringLiteral("Receiving version..."));
    answer_.clear(kVersionAnswerLimit);
    if (!send(kVersionCommand)) return fail(kVersionTitle, kUnableToCommunicate);
    panel_.focus_answer();
    if (wait_for_answer(answer_, timings_.version_ms,
                        [](const TypedAnswer& a) { return a.line_ended(); }) != WaitEnd::Met)
        return fail(kVersionTitle, kUnableToCommunicate);

    const QString digits = answer_.text();
    if (digits.size() % 2 != 0) return fail(kVersionTitle, kVersionError);
    // One character a pair, each upper-cased on its own: a whole-string
    // upper case would turn one into two ("\u00DF" into "SS").
    QString version;
    // Each pair of digits is one character code: "76312E30" gives 76, 31, 2E and 30, that is
    // "v1.0", returned as "V1.0". The even length checked above keeps the last pair whole.
    for (qsizetype i = 0; i < digits.size(); i += 2)
        version.append(QChar(hex_value(digits.mid(i, 2))).toUpper());
    panel_.show_gauge(false);
    panel_.show_label(false);
    return version;
}

// Succeeds as soon as the command is acknowledged; it does not wait for the base to come back up.
Status KeyboardExchange::reset() {
    begin(1, QStringLiteral("Resetting Base Station..."));
    answer_.clear(kAckLength);
    if (!send(kResetCommand) || wait_for_ack(timings_.ack_ms) != WaitEnd::Met)
        return fail(kResetTitle, kUnableToCommunicate);
    answer_.clear(kAckLength);
    return {};
}

}  // namespace quayline
