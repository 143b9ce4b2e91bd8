#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quayline {

// The characters and keys the base can send: codes 0..126 and 128..175. In
// the name lists, index i stands for code i up to 126 and for code i + 1 from
// 127 on (code 127 has no entry).
constexpr int kCharNameCount = 175;
constexpr int kLastCharCode = 175;

int char_code_of_index(int index);
// The list entry of a character code; none for 127 and for codes above 175.
std::optional<int> char_index_of_code(int code);

// "NUL".."US", "SPACE", "!".."~", then the key names of codes 128..175.
const QStringList& char_name_list();
// "NONE" for 0, then entries 1..126 of char_name_list; index = code.
const QStringList& old_char_name_list();
// char_name_list with entry 0 shown as "NONE".
const QStringList& new_char_name_list();
// "00 Hex".."FF Hex"; index = scancode.
const QStringList& scancode_name_list();
// "NO LENGTH", "1".."63"; index = minimum length.
const QStringList& min_length_name_list();

// The entry of a code in char_name_list, or a plain "Code N" for a code the
// list has no entry for (a damaged cell must still show something).
QString char_name(int code);

}  // namespace quayline
