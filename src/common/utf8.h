#pragma once

// UTF-8 text as SQLite hands it over: bytes that no one checked.
namespace Utf8 {

// The code point that starts at `p` (the text ends before `end`), and the
// bytes it takes; 0 when the bytes there are not valid UTF-8: a stray or
// cut-short sequence, an overlong form, a surrogate or a point past U+10FFFF.
inline int decode(const unsigned char *p, const unsigned char *end, char32_t *point)
{
    const unsigned char lead = *p;
    if (lead < 0x80) {
        *point = lead;
        return 1;
    }
    int length;
    unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        *point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        *point = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;   // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;   // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        *point = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;   // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        *point = (*point << 6) | (p[i] & 0x3F);
    }
    return length;
}

} // namespace Utf8
