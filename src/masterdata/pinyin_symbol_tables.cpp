#include "masterdata/pinyin_symbol_tables.h"

namespace PinyinTables {

// Trail 0xA1 + index. Small Roman numerals, numbers with a full stop, numbers
// in parentheses, circled numbers, parenthesised Chinese numbers, capital
// Roman numerals; the gaps between the blocks give nothing.
const char *const numeralRow[94] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",                  // A1-AA
    "", "", "", "", "", "",                                              // AB-B0
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",                  // B1-BA
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",         // BB-C4
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",                  // C5-CE
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",         // CF-D8
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",                  // D9-E2
    "", "",                                                              // E3-E4
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",                  // E5-EE
    "", "",                                                              // EF-F0
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",      // F1-FC
    "", "",                                                              // FD-FE
};

const char *const greekLetters[24] = {
    "a", "b", "g", "d", "e", "z", "e", "th", "i", "k", "l", "m",
    "n", "x", "o", "p", "r", "s", "t", "u", "ph", "kh", "ps", "o",
};

} // namespace PinyinTables
