#pragma once

#include <QtGlobal>

// The constant tables behind the pinyin initials. The syllables and the
// reading table are generated (tools/make_pinyin_table.py); the two symbol
// rows are written by hand in pinyin_symbol_tables.cpp.
namespace PinyinTables {

constexpr int firstLead = 0x81;
constexpr int firstTrail = 0x40;
constexpr int rows = 126;    // lead bytes 0x81 to 0xFE
constexpr int columns = 191; // trail bytes 0x40 to 0xFE

// Syllable numbers start at 1; syllables[0] is the empty string.
extern const int syllableCount;
extern const char *const syllables[];
// Row-major: readings[(lead - 0x81) * 191 + (trail - 0x40)], 0 = no reading.
extern const quint16 readings[rows * columns];

// Enclosed and Roman numerals of GBK row 0xA2, by trail 0xA1 to 0xFE.
extern const char *const numeralRow[94];
// Greek letters of GBK row 0xA6, alphabet order, shared by both cases.
extern const char *const greekLetters[24];

} // namespace PinyinTables
