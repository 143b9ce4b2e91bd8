#pragma once

#include "base/prompt.h"

class QLineEdit;

namespace quayline {

// Lets `field` be typed into with the digits 0-9 only, and only while it
// holds fewer than `max_digits` characters; any other character, and a digit
// past the limit, is dropped with a beep. Backspace and the keys that type
// nothing (arrows, Delete, Enter) pass as usual. A paste keeps what typing
// would: the digits that fit, with one beep when anything is left out.
void accept_digits_only(QLineEdit* field, int max_digits, Prompt& prompt);

}  // namespace quayline
