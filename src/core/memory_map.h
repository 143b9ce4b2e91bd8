#pragma once

// The base station's configuration memory: every cell and field the program
// reads or writes by address, named once. The parameter table describes the
// same memory row by row; param_table.cpp checks the two agree at compile time.

namespace quayline::cells {

constexpr int kCellCount = 256;

// Parameter kinds of a table row.
constexpr int kKindBitField = 0x01;
constexpr int kKindByte = 0x04;

// Host interface: the terminal code and the keyboard country.
constexpr int kTerminalNumber = 0x00;
constexpr int kKeyboardType = 0x01;
// Terminal codes of the interfaces that are not keyboard-wedge terminals.
constexpr int kTerminalWandCode39 = 15;
constexpr int kTerminalWandAsRead = 16;
constexpr int kTerminalOpos = 252;
constexpr int kTerminalUsbWedge = 253;
constexpr int kTerminalBx6601 = 254;
constexpr int kTerminalRs232Output = 255;
// The one terminal that can detect the Caps Lock state by itself.
constexpr int kTerminalAutoCaps = 1;
// The largest code the terminal cell can hold.
constexpr int kLargestTerminalCode = 255;

// Preambles and postambles: eight characters each, 0 ends a list.
constexpr int kPreambleFirst = 0x02;
constexpr int kPostambleFirst = 0x0A;
constexpr int kAmbleLength = 8;

// End-of-message code of the keyboard interface (bit 7 not compared); the
// RS485 slave identifier when the base is a slave. Bit 7 marks a key index.
constexpr int kEndMessageKeyboard = 0x12;
constexpr int kEndMessageKeyFlag = 0x80;
constexpr int kSevenBits = 0x7F;

// The RS232 output line.
constexpr int kRs232Line = 0x13;
constexpr int kRs232SpeedMask = 0x07;
constexpr int kRs232EightBits = 0x08;
constexpr int kRs232ControlTx = 0x10;
constexpr int kRs232ParityMask = 0x60;
constexpr int kRs232ParityStep = 0x20;  // even 0x00, odd 0x20, none 0x40
constexpr int kRs232Ack = 0x80;
constexpr int kEndMessageRs232 = 0x14;

// Symbology enables; bit 7 is XON.
constexpr int kSymbologies1 = 0x15;
constexpr int kXon = 0x80;
// Bit 5 also adds the mobile unit's identifier; bit 6 EML.
constexpr int kSymbologies2 = 0x16;
constexpr int kMobileId = 0x20;
constexpr int kEml = 0x40;

// Bits 2..7: the minimum length of the data format.
constexpr int kMinimumLength = 0x1A;
constexpr int kMinimumLengthMask = 0xFC;
constexpr int kMinimumLengthShift = 2;
// Bits 2..7: the modifier keys of the three scan-code substitutions, two bits
// a set from bit 2 (0 none, 1 CTRL, 2 ALT, 3 SHIFT).
constexpr int kSubstitutionModifiers = 0x22;
constexpr int kSubstitutionModifierBits = 0x03;
constexpr int substitution_modifier_shift(int n) { return 2 * (n + 1); }  // n 0..2

// Code 128 control codes, RS485 roles and the EML handshake.
constexpr int kRs485Options = 0x26;
constexpr int kRs485SendId = 0x10;
constexpr int kRs485Master = 0x20;
constexpr int kRs485Multipoint = 0x40;
constexpr int kEmlHandshake = 0x80;

// Wedge options: keypad, ALT mode, automatic Caps Lock, reader kind.
constexpr int kWedgeOptions = 0x2B;
constexpr int kKeypadNumeric = 0x08;
constexpr int kAltMode = 0x10;
constexpr int kAutoCapsLock = 0x40;
constexpr int kWandLowSpeed = 0x20;
// Bits 0..2 NAK retries, bit 3 BEL/CAN in ACK, bit 4 CR to CR LF.
constexpr int kAckOptions = 0x2C;
constexpr int kNakRetriesMask = 0x07;
constexpr int kBelCan = 0x08;
constexpr int kCrToCrLf = 0x10;
constexpr int kMaskDelay = 0x2D;
// Both delay cells count steps of 5 ms.
constexpr int kDelayStepMs = 5;
// Bit 0 Caps Lock, bit 1 beeper, bit 4 keyboard control code.
constexpr int kKeyboardOptions = 0x2E;
constexpr int kCapsLock = 0x01;
constexpr int kBeeper = 0x02;
constexpr int kKeyboardControl = 0x10;
constexpr int kInterCharacterDelay = 0x2F;
// Inter-track character; the number of slaves when the base is an RS485 master.
constexpr int kInterTrack = 0x31;

// Character substitutions: old/new pairs; bit 7 of an old cell marks a
// scan-code substitution.
constexpr int kSubstitutionFirst = 0x32;
constexpr int kSubstitutionCount = 3;
constexpr int kScancodeFlag = 0x80;
constexpr int substitution_old_cell(int n) { return kSubstitutionFirst + 2 * n; }  // n 0..2
constexpr int substitution_new_cell(int n) { return kSubstitutionFirst + 2 * n + 1; }

// The serial number: ten decimal digits packed two a cell.
constexpr int kSerialNumberFirst = 0x38;
constexpr int kSerialNumberCells = 5;

// Masks 1..5: a length cell and a type cell each.
constexpr int kMaskLengthFirst = 0x51;
constexpr int kMaskCount = 5;
constexpr int mask_length_cell(int mask) { return kMaskLengthFirst + 2 * mask; }  // mask 0..4
constexpr int mask_type_cell(int mask) { return kMaskLengthFirst + 2 * mask + 1; }

// The mask area: five function lists each ended by kEndOfMask, then
// kEndOfMasks in the last cell in use. A function is three cells.
constexpr int kMaskAreaFirst = 0x5B;
constexpr int kEndOfMask = 0xFE;
constexpr int kEndOfMasks = 0xFF;
constexpr int kMaskFunctionCells = 3;
constexpr int kMaskAreaLast = kCellCount - 1;
// A data byte that makes an insert function a delay.
constexpr int kMaskDelayMarker = 0xB0;
// The default layout: the fixed cells, five empty lists and the area end.
constexpr int kDefaultCfgSize = kMaskAreaFirst + kMaskCount + 1;
constexpr int kMaxMaskFunctions = (kCellCount - kDefaultCfgSize) / kMaskFunctionCells;

static_assert(mask_type_cell(kMaskCount - 1) + 1 == kMaskAreaFirst);
static_assert(kDefaultCfgSize == 97);
static_assert(kMaxMaskFunctions == 53);

}  // namespace quayline::cells
