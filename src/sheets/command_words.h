#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "base/setting_words.h"
#include "core/config_image.h"

namespace quayline {

// The settings of the RS232 output, interface and data format dialogs in
// their words: what quayline-cli info prints and what a printed sheet says a
// command sets. All of them, whether their cells are in use or not. RS485
// mode changes what some cells mean.
std::vector<SettingWords> dialog_settings(const ConfigImage& image, bool rs485_mode);

// Each command's caption as a printed sheet shows it: its place in the list,
// counted from 1, the caption and the value it sets ("12. Keyboard type: UK").
// The value is in the words of dialog_settings, or as info shows a byte no
// dialog names ("0x0C"); none where the caption already says it (a bit
// change, a mask function, the framing commands).
QStringList numbered_captions(const QStringList& commands, const ConfigImage& image,
                              bool rs485_mode);

}  // namespace quayline
