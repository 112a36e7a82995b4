#pragma once

// The two GBK symbol rows the product codes read apart from the Chinese
// characters; written by hand in pinyin_symbol_tables.cpp.
namespace PinyinTables {

// Enclosed and Roman numerals of GBK row 0xA2, by trail 0xA1 to 0xFE.
extern const char *const numeralRow[94];
// Greek letters of GBK row 0xA6, alphabet order, shared by both cases.
extern const char *const greekLetters[24];

} // namespace PinyinTables
