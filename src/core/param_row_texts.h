#pragma once

#include <array>

namespace quayline {

// The base's parameters, one text a slot:
//   a whole byte   "AA|04|DD;Label|"
//   a bit field    "AA|01|MM|VV;Label|VV*;Label|..."  ("*" marks the default)
//   a placeholder  "" or "00|RESERVED..."
// with AA the address, DD the default, MM the AND mask, VV an option's bits,
// all two upper-case hexadecimal digits. param_table.cpp reads them into
// typed rows at compile time, and rejects any text that does not read so.
inline constexpr int kParamSlots = 170;

// clang-format off
inline constexpr std::array<const char*, kParamSlots> kParamRowTexts = {
    // 0
    "00|04|01;Terminal number|",
    "01|04|02;Keyboard type|",
    "02|04|00;Preamble 1|",
    "03|04|00;Preamble 2|",
    "04|04|00;Preamble 3|",
    // 5
    "05|04|00;Preamble 4|",
    "06|04|00;Preamble 5|",
    "07|04|00;Preamble 6|",
    "08|04|00;Preamble 7|",
    "09|04|00;Preamble 8|",
    // 10
    "0A|04|00;Postamble 1|",
    "0B|04|00;Postamble 2|",
    "0C|04|00;Postamble 3|",
    "0D|04|00;Postamble 4|",
    "0E|04|00;Postamble 5|",
    // 15
    "0F|04|00;Postamble 6|",
    "10|04|00;Postamble 7|",
    "11|04|00;Postamble 8|",
    "12|04|06;End msg ctrl code|",
    "13|01|F8|00;38400 Baud|01;19200 Baud|02*;9600 Baud|03;4800 Baud|04;2400 Baud|05;1200 Baud|06;600 Baud|07;300 Baud|",
    // 20
    "13|01|F7|08*;8 Data bits|00;7 Data bits|",
    "13|01|9F|00;Even parity|20;Odd parity|40*;None parity|",
    "13|01|EF|00*;Control tx not active|10;Control tx active|",
    "13|01|7F|00*;ACK not active|80;ACK active|",
    "14|04|0D;End msg ctrl code RS232|",
    // 25
    "15|01|FE|00;CODE 39 no active|01*;CODE 39 active|",
    "15|01|FD|00*;CODABAR no active|02;CODABAR active|",
    "15|01|FB|00*;AMES no active|04;AMES active|",
    "15|01|F7|00*;2/5I no active|08;2/5I active|",
    "15|01|EF|00*;2/5 STD no active|10;2/5 STD active|",
    // 30
    "15|01|DF|00*;2/5 MATRIX no active|20;2/5 MATRIX active|",
    "15|01|BF|00;CODE 128 no active|40*;CODE 128 active|",
    "15|01|7F|00;XON no active|80*;XON active|",
    "16|01|FE|00;UPC/EAN no active|01*;UPC/EAN active|",
    "16|01|FD|00*;CODE 93 no active|02;CODE 93 active|",
    // 35
    "16|01|FB|00*;MSI no active|04;MSI active|",
    "16|01|F7|00*;PLESSEY no active|08;PLESSEY active|",
    "16|01|EF|00*;TELEPEN no active|10;TELEPEN active|",
    "16|01|DF|00*;CODE11 no active|20;CODE11 active|",
    "16|01|BF|00*;EML Disabled|40;EML Enabled|",
    // 40
    "16|01|7F|00*;D-RS232 INPUT no active|80;D-RS232 INPUT active|",
    "17|01|FE|00*;C39 standard|01;C39 full ascii|",
    "17|01|FD|00*;C39 ST/SP not TX|02;C39 ST/SP TX|",
    "17|01|F3|00*;C39 CD. not calculated|08;C39 CD. CIP|04;C39 CD. Modulo 43|0C;C39 CD. Italian|",
    "17|01|EF|00;C39 CD. not TX|10*;C39 CD. TX|",
    // 45
    "17|01|9F|00*;NONE ACTIVE|20;CRTL+FNC ACTIVE|40;ALT+FNC ACTIVE|60;SHIFT+FNC ACTIVE|",
    "17|01|7F|00*;Framming error detected|80;Framming error not detected|",
    "18|01|FE|00*;ST/SP CODABAR not TX|01;ST/SP CODABAR TX|",
    "18|01|FD|00*;CLSI not TX|02;CLSI TX|",
    "18|01|FB|00*;CD. CODABAR not calculated|04;CD. CODABAR calculated|",
    // 50
    "18|01|F7|00;CD. CODABAR not TX|08*;CD. CODABAR TX|",
    "18|01|EF|00*;Concatenation not active|10;Concatenation active|",
    "18|01|9F|00*;ABC not active|20;ABC active|",
    "18|01|9F|00*;Same start stop not active|40;Same start stop active|",
    "18|01|7F|00*;Concatenation not requested|80;Concatenation requested|",
    // 55
    "19|04|2A;ST/SP Character for C39|",
    "1A|01|FE|00*;CD.2/5I not calculated|01;CD.2/5I calculated|",
    "1A|01|FD|00;CD. 2/5I not TX|02*;CD. 2/5I TX|",
    "00|RESERVED*********************************************",
    "00|RESERVED*********************************************",
    // 60
    "00|RESERVED*********************************************",
    "1B|04|00;2/5I Length 1|",
    "1C|04|00;2/5I Length 2|",
    "1D|04|00;2/5I Length 3|",
    "1E|01|FE|00*;CD.2/5 STD not calculated|01;CD.2/5 STD calculated|",
    // 65
    "1E|01|FD|00;CD. 2/5 STD not TX|02*;CD. 2/5 STD transmitted|",
    "1E|01|FB|00;ST/SP 6 Bars|04*;ST/SP 4 Bars|",
    "1E|01|F7|00*;CONCA. C39 no active|08;CONCA. C39 active|",
    "1E|01|EF|00*;Pulsing laser no active|10;Pulsing laser active|",
    "1E|01|DF|00*;Auto keyboard answer non active|20;Auto keyboard answer active|",
    // 70
    "1E|01|3F|00;1 Minute pulsing scan|40*;2 Minute pulsing scan|80;3 Minute pulsing scan|C0;4 Minute pulsing scan|",
    "1F|04|00;2/5 STD Length 1|",
    "20|04|00;2/5 STD Length 2|",
    "21|04|00;2/5 STD Length 3|",
    "22|01|FE|00*;CD.2/5 MATRIX not calculated|01;CD.2/5 MATRIX calculated|",
    // 75
    "22|01|FD|00;CD. 2/5 MATRIX not TX|02*;CD. 2/5 MATRIX TX|",
    "22|01|F3|00*;SET 1: NONE ACTIVE|04;SET 1: CRTL+CHAR ACTIVE|08;SET 1: ALT+CHAR ACTIVE|0C;SET 1: SHIFT+CHAR ACTIVE|",
    "22|01|CF|00*;SET 2: NONE ACTIVE|10;SET 2: CRTL+CHAR ACTIVE|20;SET 2: ALT+CHAR ACTIVE|30;SET 2: SHIFT+CHAR ACTIVE|",
    "22|01|3F|00*;SET 3: NONE ACTIVE|40;SET 3: CRTL+CHAR ACTIVE|80;SET 3: ALT+CHAR ACTIVE|C0;SET 3: SHIFT+CHAR ACTIVE|",
    "23|04|00;2/5 MATRIX Length 1|",
    // 80
    "24|04|00;2/5 MATRIX Length 2|",
    "25|04|00;2/5 MATRIX Length 3|",
    "26|01|FB|00*;CTRL Code C128 not active|04;CTRL Code C128 active|",
    "26|01|F7|00*;CTRL Code C128 not embedded|08;CTRL Code C128 embedded|",
    "27|01|FE|00;UPCA not active|01*;UPCA active|",
    // 85
    "27|01|FD|00;UPCE not active|02*;UPCE active|",
    "27|01|FB|00;EAN8 not active|04*;EAN8 active|",
    "27|01|F7|00;EAN13 not active|08*;EAN13 active|",
    "27|01|EF|00;CD. UPCA not TX|10*;CD. UPCA TX|",
    "27|01|DF|00;CD. UPCE not TX|20*;CD. UPCE TX|",
    // 90
    "27|01|BF|00;CD. EAN8 not TX|40*;CD. EAN8 TX|",
    "27|01|7F|00;CD. EAN13 not TX|80*;CD. EAN13 TX|",
    "28|01|FE|00*;UPCE=UPCE|01;UPCE=UPCA|",
    "28|01|FD|00*;UPCA=UPCA|02;UPCA=EAN13|",
    "28|01|F3|00*;Add-on not active|04;5 Add-on Only|08;2 Add-on Only|0C;2 or 5 Add-on|",
    // 95
    "28|01|EF|00*;Add-on not required|10;Add-on required|",
    "28|01|DF|00;Sys. Number UPCE not TX|20*;Sys. Number UPCE TX|",
    "28|01|BF|00;EAN8 Double ID not active|40*;EAN8 Double ID active|",
    "28|01|7F|00*;No Change TX for ISBN|80;Change TX for ISBN|",
    "29|01|FE|00;Sys. Number UPCA not TX|01*;Sys. Number UPCA TX|",
    // 100
    "29|01|FD|00*;Add-on 378/379 no active|02;Add-on 378/379 active|",
    "2A|01|FE|00*;CD. MSI not TX|01;CD. MSI TX|",
    "2A|01|F9|00*;CD. MSI not calculated|02;CD. MSI Double MOD. 10|04;CD. MSI MOD. 10|06;CD. MSI MOD. 11|",
    "2B|01|FD|00*;CD. PLESSEY not TX|02;CD. PLESSEY TX|",
    "2B|01|FB|00*;TELEPEN no numeric|04;TELEPEN numeric|",
    // 105
    "2B|01|F7|00*;Keypad no numeric|08;Keypad numeric|",
    "2B|01|EF|00*;Alt mode disabled|10;Alt mode enabled|",
    "2B|01|DF|00*;Wand low speed disabled|20;Wand low speed enabled|",
    "2B|01|BF|00*;Auto CapsLock disabled|40;Auto CapsLock enabled|",
    "2B|01|7F|00*;LASER|80;CCD|",
    // 110
    "2C|01|F7|00*;BEL/CAN in ACK disabled|08;BEL/CAN in ACK enabled|",
    "2D|04|00;Delay of 'Delay char'|",
    "2E|01|FE|00*;CapsLock no active|01;CapsLock active|",
    "2E|01|FD|00;Beeper no active|02*;Beeper active|",
    "2E|01|F7|00*;Barcode ID no active|08;Barcode ID active|",
    // 115
    "2E|01|EF|00*;Keyb Ctrl code no active|10;Keyb Ctrl code active|",
    "2E|01|DF|00*;AIM ID. no active|20;AIM ID. active|",
    "2E|01|BF|00*;ID. TX before barcode|40;ID. TX after barcode|",
    "2E|01|7F|00*;NO READ no active|80;NO READ active|",
    "2F|04|00;Inter character delay|",
    // 120
    "30|01|FC|00*;Track 1 & 2|01;Track 2 only|02;Track 2 & 3|03;Track 1 or 3|",
    "30|01|FB|00*;Track 1 or 3,then 2|04;Track 2,then 1 or 3|",
    "30|01|F7|00;Both tracks required|08*;Only one track required|",
    "30|01|EF|00*;Badge ST/SP no TX|10;Badge ST/SP TX|",
    "30|01|DF|00*;Badge LRC no TX|20;Badge LRC TX|",
    // 125
    "31|04|0D;Inter-Track character|",
    "32|04|00;Char. substitution 1:Old|",
    "33|04|00;Char. substitution 1:New|",
    "34|04|00;Char. substitution 2:Old|",
    "35|04|00;Char. substitution 2:New|",
    // 130
    "36|04|00;Char. substitution 3:Old|",
    "37|04|00;Char. substitution 3:New|",
    "",
    "",
    "",
    // 135
    "",
    "",
    "",
    "3E|04|00;UPCE ID.|",
    "3F|04|00;EAN13+2 ID.|",
    // 140
    "40|04|00;EAN13+5 ID.|",
    "41|04|00;UPCA+2 ID.|",
    "42|04|00;UPCA+5 ID.|",
    "43|04|00;EAN8+2 ID.|",
    "44|04|00;EAN8+5 ID.|",
    // 145
    "45|04|00;UPCE+2 ID.|",
    "46|04|00;UPCE+5 ID.|",
    "47|04|00;TELEPEN ID.|",
    "48|04|00;MONARCH ID.|",
    "49|04|00;CODE 93 ID.|",
    // 150
    "4A|04|00;CODE 11 ID.|",
    "4B|04|00;CODE MSI ID.|",
    "4C|04|00;CODE PLESSEY ID.|",
    "4D|04|00;2/5 4 BARS ID.|",
    "4E|04|00;2/5 6 BARS ID.|",
    // 155
    "4F|04|00;CODE AMES ID.|",
    "50|04|00;2/5 MATRIX ID.|",
    "51|04|00;Mask Length 1|",
    "52|04|00;Mask Type 1|",
    "53|04|00;Mask Length 2|",
    // 160
    "54|04|00;Mask Type 2|",
    "55|04|00;Mask Length 3|",
    "56|04|00;Mask Type 3|",
    "57|04|00;Mask Length 4|",
    "58|04|00;Mask Type 4|",
    // 165
    "59|04|00;Mask Length 5|",
    "5A|04|00;Mask Type 5|",
    "2C|01|F8|00*;Infinite NAK Timeout Retries|01;1 NAK Timeout Retry|02;2 NAK Timeout Retries|03;3 NAK Timeout Retries|04;4 NAK Timeout Retries|05;5 NAK Timeout Retries|06;6 NAK Timeout Retries|07;7 NAK Timeout Retries|",
    "26|01|7F|00*;EML HandShake Disabled|80;EML HandShake Enabled|",
    "2C|01|EF|00*;CR->CRLF disabled|10;CR->CRLF enabled|",
};
// clang-format on

}  // namespace quayline
