#!/usr/bin/env python3
"""Writes src/common/pinyin_reading_table.cpp: the syllable table and the
126 x 191 reading table of the pinyin initials, indexed by GBK lead and trail
byte, from the Unihan readings.

    apt-get install unicode-data      # provides Unihan_Readings.txt.bz2
    python3 tools/make_pinyin_table.py [Unihan_Readings.txt.bz2] [output.cpp]

Which reading a character gets:
- GB2312 level 1 (B0A1 to D7F9) is ordered by pinyin, so a level-1
  character's place tells the reading the standard files it under (长 stands
  among the "chang" characters, 厦 among the "xia" ones). Each level-1
  character gets the one of its readings (kMandarin, kXHC1983, kTGHZ2013,
  kHanyuPinyin) that keeps the whole block in alphabetical order; where its
  place allows more than one, its most customary reading (kMandarin) wins.
- Every other character keeps its most customary reading (kMandarin).
- The lighting trade reads a few characters its own way, whatever their
  place: 调 as "tiao" (调光, 调色, 可调) and 弹 as "tan" (弹簧), the readings
  a clerk types for them (TRADE_READINGS).

Only the Python 3 standard library is used. The output is committed, so the
build itself never needs unicode-data.
"""

import bz2
import os
import sys
import unicodedata

DEFAULT_UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "src", "common", "pinyin_reading_table.cpp")

# The shop's syllable numbering, 1 to 405. 1 to 393 run alphabetically but for
# fu/fou and three entries (92, 127, 220) that stand out of order; 394 is
# empty and points nowhere; 395 to 405 were added later (v stands for u-umlaut).
# Numbers never leave the code maker, but the old numbering is kept so that a
# table entry can be checked by hand against it.
SYLLABLES = """
a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu
ca cai can cang cao ce ceng cha chai chan chang chao che chen cheng chi chong
chou chu chuai chuan chuang chui chun chuo ci cong cou cu cuan cui cun cuo da
dai dan dang dao de deng di dian diao die ding diu dong dou du duan dui dun duo
e en er fa fan fang fei fen feng fu fou ga gai gan gang gao ge ji gen geng gong
gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng hong
hou hu hua huai huan huang hui hun huo ji jia jian qiao jiao jie jin jing jiong
jiu ju juan jue jun ka kai kan kang kao ke ken keng kong kou ku kua kuai kuan
kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin
ling liu lo long lou lu luan lue lun luo ma mai man mang mao me mei men meng mi
mian miao mie min ming miu mo mou mu na nai nan nang nao ne nei nen neng ni nian
niang niao nie nin ning niu nong nu nuan yao nuo ou pa pai pan pang pao pei pen
peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing
qiong qiu qu quan que qun ran rang rao re ren reng ri rong rou ru ruan rui run
ruo sa sai san sang sao se sen seng sha shai shan shang shao she shen sheng shi
shou shu shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo
ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo
wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu
xu xuan xue xun ya yan yang yao ye yi yin ying yong you yu yuan yue yun za zai
zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhen zheng zhi zhong
zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo
""".split() + [""] + "ei m n dia cen nou jv qv xv lv nv".split()

# The readings the lighting trade gives these characters, over any other.
TRADE_READINGS = {"调": "tiao", "弹": "tan"}

LEADS = range(0x81, 0xFF)    # 126 rows
TRAILS = range(0x40, 0xFF)   # 191 columns
# Symbol rows and the last row carry no readings.
ZERO_ROWS = set(range(0xA1, 0xAA)) | {0xFE}


def toneless(reading):
    """'lǜ' -> 'lv', 'zhōng' -> 'zhong', 'lüè' -> 'lue' (the list spells it so)."""
    decomposed = unicodedata.normalize("NFD", reading.lower())
    decomposed = decomposed.replace("u\u0308", "v")
    syllable = "".join(c for c in decomposed if not unicodedata.combining(c))
    return syllable[:-2] + "ue" if syllable in ("lve", "nve") else syllable


# Reading fields, the most customary first.
FIELDS = ("kMandarin", "kXHC1983", "kTGHZ2013", "kHanyuPinyin")


def field_readings(field, value):
    """The toneless readings of one Unihan field value, in their order."""
    if field == "kMandarin":
        return [toneless(v) for v in value.split()]
    if field == "kHanyuPinyin":   # "10420.120:dì,de 10423.010:..."
        return [toneless(r) for entry in value.split() for r in entry.split(":")[1].split(",")]
    return [toneless(entry.split(":")[1]) for entry in value.split()]   # "0121.040:cháng ..."


def read_unihan(path):
    """{character: {field: [toneless readings]}} for the reading fields."""
    readings = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in FIELDS:
                readings.setdefault(chr(int(code[2:], 16)), {})[field] = field_readings(field, value)
    return readings


def customary(fields):
    return fields["kMandarin"][0] if fields.get("kMandarin") else None


def all_readings(fields):
    out = []
    for field in FIELDS:
        for r in fields.get(field, []):
            if r not in out:
                out.append(r)
    return out


def alphabetical(syllable):
    """Dictionary order: u-umlaut sorts with u, just after it (lu lv luan lue lun)."""
    return (syllable.replace("v", "u"), syllable)


def level1_characters():
    for lead in range(0xB0, 0xD8):
        for trail in range(0xA1, 0xFF):
            if lead == 0xD7 and trail > 0xF9:
                return
            yield bytes([lead, trail]).decode("gb2312")


def level1_readings(unihan):
    """The reading each GB2312 level-1 character is filed under.

    Picks one reading per character so that the block reads in alphabetical
    order, with as few characters as possible off their own readings and then
    as few as possible off their customary reading (a shortest path over the
    syllables, which may only grow along the block)."""
    chars = list(level1_characters())
    candidates = [all_readings(unihan.get(c, {})) for c in chars]
    usual = [set(unihan.get(c, {}).get("kMandarin", [])) for c in chars]
    order = sorted({r for rs in candidates for r in rs}, key=alphabetical)
    FOREIGN, UNUSUAL = 10000, 1

    def cost(i, syllable):
        if syllable in usual[i]:
            return 0
        return UNUSUAL if syllable in candidates[i] else FOREIGN

    table = []
    previous = [0] * len(order)
    for i in range(len(chars)):
        row, best = [], None
        for k, syllable in enumerate(order):
            best = previous[k] if best is None else min(best, previous[k])
            row.append(best + cost(i, syllable))
        table.append(row)
        previous = row
    # Walk back from the end, each character at or before the next one's syllable.
    k = min(range(len(order)), key=lambda j: (table[-1][j], -j))
    chosen = {}
    for i in range(len(chars) - 1, -1, -1):
        k = min(range(k + 1), key=lambda j: (table[i][j], -j))
        chosen[chars[i]] = order[k]
        if order[k] not in candidates[i]:
            print("warning: %s (%s) has no reading that fits its place; filed under %s"
                  % (chars[i], chars[i].encode("gb2312").hex().upper(), order[k]), file=sys.stderr)
    return chosen


def gbk_char(lead, trail):
    try:
        text = bytes([lead, trail]).decode("gbk")
    except UnicodeDecodeError:
        return None
    return text if len(text) == 1 else None


def build(unihan):
    readings = {c: customary(f) for c, f in unihan.items() if customary(f)}
    readings.update(level1_readings(unihan))
    readings.update(TRADE_READINGS)
    syllables = list(SYLLABLES)
    number = {}
    for i, s in enumerate(syllables, start=1):
        if s and s not in number:
            number[s] = i
    table = []
    for lead in LEADS:
        row = []
        for trail in TRAILS:
            value = 0
            ch = None if lead in ZERO_ROWS else gbk_char(lead, trail)
            syllable = readings.get(ch) if ch else None
            if syllable:
                if syllable not in number:
                    syllables.append(syllable)
                    number[syllable] = len(syllables)
                value = number[syllable]
            row.append(value)
        table.append(row)
    return syllables, table


def write(path, syllables, table):
    assert all(len(s) <= 6 for s in syllables)
    out = []
    out.append("// Generated by tools/make_pinyin_table.py from the Unihan readings: GB2312")
    out.append("// level 1 by its pinyin order, every other character by kMandarin, and the")
    out.append("// lighting trade's own readings (TRADE_READINGS) over both.")
    out.append("// Do not edit; run the generator again instead.")
    out.append('#include "common/pinyin_tables.h"')
    out.append("")
    out.append("namespace PinyinTables {")
    out.append("")
    out.append("const int syllableCount = %d;" % len(syllables))
    out.append("")
    out.append("// Entry 0 is unused: a character without a reading has syllable 0.")
    out.append("const char *const syllables[] = {")
    words = ['""'] + ['"%s"' % s for s in syllables]
    for i in range(0, len(words), 12):
        out.append("    " + ", ".join(words[i:i + 12]) + ",")
    out.append("};")
    out.append("")
    out.append("// One line per lead byte 0x81 to 0xFE, trail bytes 0x40 to 0xFE.")
    out.append("const quint16 readings[rows * columns] = {")
    for lead, row in zip(LEADS, table):
        out.append("    /* %02X */ %s," % (lead, ",".join(str(v) for v in row)))
    out.append("};")
    out.append("")
    out.append("} // namespace PinyinTables")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    unihan = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_UNIHAN
    output = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUTPUT
    if len(SYLLABLES) != 405:
        sys.exit("the syllable list must hold 405 entries")
    syllables, table = build(read_unihan(unihan))
    write(output, syllables, table)
    filled = sum(1 for row in table for v in row if v)
    print("%s: %d syllables, %d characters with a reading" % (output, len(syllables), filled))


if __name__ == "__main__":
    main()
