#include "platform/windows_keyboard_locks.h"

#include <windows.h>

#include <array>

namespace quayline {

namespace {

constexpr int kCapsEntry = VK_CAPITAL;   // 20
constexpr int kNumEntry = VK_NUMLOCK;    // 144
constexpr int kScrollEntry = VK_SCROLL;  // 145
static_assert(kCapsEntry == 20 && kNumEntry == 144 && kScrollEntry == 145);

// A lock is on when the low bit of its entry is set; the high bit (key down)
// stays clear, so "1" and "0" are written.
constexpr BYTE kOn = '1';
constexpr BYTE kOff = '0';

bool toggled(const std::array<BYTE, 256>& table, int entry) { return (table[entry] & 1) != 0; }

void add_press(std::array<INPUT, 6>& inputs, UINT& count, WORD key) {
    // Num Lock sits on the extended part of the keyboard.
    const DWORD extended = key == VK_NUMLOCK ? KEYEVENTF_EXTENDEDKEY : 0;
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
        INPUT& in = inputs[count++];
        in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = extended | up;
    }
}

}  // namespace

std::optional<LockStates> WindowsKeyboardLocks::read() {
    std::array<BYTE, 256> table{};
    if (!GetKeyboardState(table.data())) return std::nullopt;
    return LockStates{toggled(table, kCapsEntry), toggled(table, kNumEntry),
                      toggled(table, kScrollEntry)};
}

bool WindowsKeyboardLocks::write(const LockStates& states) {
    std::array<BYTE, 256> table{};
    if (!GetKeyboardState(table.data())) return false;

    // One batch of presses, Num and Scroll before Caps: the system hands
    // them to the keyboard in this order.
    std::array<INPUT, 6> inputs{};
    UINT count = 0;
    if (toggled(table, kNumEntry) != states.num) add_press(inputs, count, VK_NUMLOCK);
    if (toggled(table, kScrollEntry) != states.scroll) add_press(inputs, count, VK_SCROLL);
    if (toggled(table, kCapsEntry) != states.caps) add_press(inputs, count, VK_CAPITAL);
    if (count > 0 && SendInput(count, inputs.data(), sizeof(INPUT)) != count) return false;

    table[kNumEntry] = states.num ? kOn : kOff;
    table[kScrollEntry] = states.scroll ? kOn : kOff;
    table[kCapsEntry] = states.caps ? kOn : kOff;
    return SetKeyboardState(table.data()) != 0;
}

}  // namespace quayline
