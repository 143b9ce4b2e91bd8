/*
 * Translates between the packed bits of the RS232 cells and the option indexes of the dialog.
 * read_rs232_output decodes without changing anything, open_rs232_output decodes and then
 * normalises some cells, and describe_rs232_output puts the decoded view into words. The set_
 * functions do the reverse, each for one choice. Reading and writing share the same masks and
 * steps, so a change to a field's layout must be made on both sides.
 */
#include "dialogs/rs232_output_settings.h"

#include "core/memory_map.h"
#include "core/snapshot.h"

namespace quayline {

namespace {

using namespace cells;

// True when at least one of the given bits is set, not necessarily all of them.
bool has_bits(const ConfigImage& image, int address, int bits) {
    return (image.value(address) & bits) != 0;
}

}  // namespace

// Position must equal character code, because the list index is stored directly as the terminator.
// The 32 control names cover 0..31, SPACE is 32, and the loop adds 33..126, giving 127 entries.
QStringList terminator_entries() {
    static const char* const kControlNames[32] = {
        "None", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",   "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN",  "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QStringList entries;
    for (const char* name : kControlNames) entries << QLatin1String(name);
    entries << QStringLiteral("SPACE");
    for (int code = 33; code < kTerminatorEntries; ++code) entries << QString(QChar(code));
    return entries;
}

// The order of the tests decides the result when both bits are set, and Rts/Cts is what remains
// when neither is.
Handshake handshake_of(const ConfigImage& image) {
    if (has_bits(image, kSymbologies1, kXon)) return Handshake::XonXoff;
    if (has_bits(image, kRs232Line, kRs232Ack)) return Handshake::AckNak;
    return Handshake::RtsCts;
}

Rs232OutputView read_rs232_output(const ConfigImage& image) {
    const int line = image.value(kRs232Line);
    Rs232OutputView v;
    // The speed field is used unshifted as an index into kBaudCaptions, so field value 2 means
    // 9600.
    v.baud = line & kRs232SpeedMask;
    v.data_bits = (line & kRs232EightBits) ? 1 : 0;
    // Dividing by the step moves the field down to an index. The unused value 0x60 gives 3, which
    // is past the three captions, so parity stays empty.
    if (const int parity = (line & kRs232ParityMask) / kRs232ParityStep;
        parity < static_cast<int>(kParityCaptions.size()))
        v.parity = parity;
    v.handshake = handshake_of(image);
    const int ack = image.value(kAckOptions);
    v.bel_can = (ack & kBelCan) != 0;
    v.nak_retries = ack & kNakRetriesMask;
    v.cr_to_crlf = (ack & kCrToCrLf) != 0;
    // Bit 7 is dropped before the lookup: a cell of 0x8D gives 13, "CR". Code 127 is outside the
    // list and leaves the terminator empty.
    if (const int code = image.value(kEndMessageRs232) & kSevenBits; code < kTerminatorEntries)
        v.terminator = code;
    v.eml_handshake = has_bits(image, kRs485Options, kEmlHandshake);
    return v;
}

// The view is read before anything is written. With both handshake bits set it says Xon/Xoff, and
// writing that back clears the Ack/Nak bit. A terminator cell of 0x8D becomes 0x0D, while 0xFF has
// no entry and is not touched.
Rs232OutputView open_rs232_output(ConfigImage& image) {
    const Rs232OutputView v = read_rs232_output(image);
    set_handshake(image, v.handshake);
    if (v.terminator) set_terminator(image, *v.terminator);
    return v;
}

// Each entry pairs a caption and its value with the cells and masks it comes from. Handshake names
// two cells because its choice is spread over both. Values without a caption are reported as raw
// numbers, which is why the terminator code is read again here.
std::vector<SettingWords> describe_rs232_output(const ConfigImage& image) {
    const Rs232OutputView v = read_rs232_output(image);
    const int code = image.value(kEndMessageRs232) & kSevenBits;
    const QString parity = v.parity ? QLatin1String(kParityCaptions[*v.parity])
                                    : QStringLiteral("0x%1 (no option)")
                                          .arg(hex2(image.value(kRs232Line) & kRs232ParityMask));
    return {
        {QStringLiteral("Baud rate"),
         QLatin1String(kBaudCaptions[v.baud]),
         {{kRs232Line, kRs232SpeedMask}}},
        {QStringLiteral("Data bits"),
         QLatin1String(kDataBitsCaptions[v.data_bits]),
         {{kRs232Line, kRs232EightBits}}},
        {QStringLiteral("Parity"), parity, {{kRs232Line, kRs232ParityMask}}},
        {QStringLiteral("Handshake"),
         QLatin1String(kHandshakeCaptions[static_cast<int>(v.handshake)]),
         {{kRs232Line, kRs232Ack}, {kSymbologies1, kXon}}},
        {QStringLiteral("BEL/CAN"), on_off(v.bel_can), {{kAckOptions, kBelCan}}},
        {QStringLiteral("NAK retries for timeout"),
         QLatin1String(kNakRetriesEntries[v.nak_retries]),
         {{kAckOptions, kNakRetriesMask}}},
        {QStringLiteral("End of message"),
         v.terminator ? terminator_entries().at(*v.terminator)
                      : QStringLiteral("code %1 (not in the list)").arg(code),
         {{kEndMessageRs232, 0xFF}}},
        {QStringLiteral("CR -> CRLF"), on_off(v.cr_to_crlf), {{kAckOptions, kCrToCrLf}}},
        {QStringLiteral("EML handshake"),
         on_off(v.eml_handshake),
         {{kRs485Options, kEmlHandshake}}},
    };
}

void set_baud(ConfigImage& image, int index) {
    write_bits(image, kRs232Line, kRs232SpeedMask, index);
}

void set_data_bits(ConfigImage& image, int index) {
    write_bits(image, kRs232Line, kRs232EightBits, index == 1 ? kRs232EightBits : 0);
}

// The reverse of the division in read_rs232_output: index 2, "None", is stored as two steps.
void set_parity(ConfigImage& image, int index) {
    write_bits(image, kRs232Line, kRs232ParityMask, index * kRs232ParityStep);
}

// Both bits are written for every choice, so the old handshake is cleared and at most one bit
// remains set. Rts/Cts clears both.
void set_handshake(ConfigImage& image, Handshake handshake) {
    write_bits(image, kSymbologies1, kXon, handshake == Handshake::XonXoff ? kXon : 0);
    write_bits(image, kRs232Line, kRs232Ack, handshake == Handshake::AckNak ? kRs232Ack : 0);
}

void set_bel_can(ConfigImage& image, bool on) {
    write_bits(image, kAckOptions, kBelCan, on ? kBelCan : 0);
}

void set_nak_retries(ConfigImage& image, int index) {
    write_bits(image, kAckOptions, kNakRetriesMask, index);
}

// Stores the entire cell instead of a masked field, so a list index of 0..126 also leaves bit 7
// clear.
void set_terminator(ConfigImage& image, int index) { image.set(kEndMessageRs232, index); }

void set_cr_to_crlf(ConfigImage& image, bool on) {
    write_bits(image, kAckOptions, kCrToCrLf, on ? kCrToCrLf : 0);
}

void set_eml_handshake(ConfigImage& image, bool on) {
    write_bits(image, kRs485Options, kEmlHandshake, on ? kEmlHandshake : 0);
}

}  // namespace quayline
