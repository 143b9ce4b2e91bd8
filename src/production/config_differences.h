#pragma once

#include <QStringList>
#include <vector>

#include "base/setting_words.h"
#include "core/app_state.h"

namespace quayline {

// A cell's value as configurations are compared: the keyboard's
// end-of-message code without bit 7, which the interface dialog may set and
// no sheet programs; every other cell whole.
int compared_value(int address, int value);

// Every parameter whose value differs from `from` to `to`, one line each in
// words: "0x2E Beeper: ON -> OFF", with the cells' values when the words
// alone are equal. The link settings come first. Empty when they are the same.
QStringList configuration_differences(const AppState& from, const AppState& to);

}  // namespace quayline
