#!/usr/bin/python3
"""Writes the damaged workbooks the import must refuse quickly and in little memory.

Each file is a small Excel 97-2003 workbook (an OLE compound file holding a
BIFF8 stream) bent in one place so that a count or a chain it declares is far
beyond what the file holds: a FAT said to have 4 billion sectors, chains that
come back on themselves, a shared-string count of 4 billion, cells spread over
the sheet's farthest column, a number format of 65,000 zeros. Every one of
them must read as unreadable. The test tst_hostile_workbooks runs the reader
on every .xls under tests/masterdata/hostile/, these and the inputs fuzzing
found, each in a child process limited in memory and time.

Run from the checkout root; needs only the Python 3 standard library:
    /usr/bin/python3 tools/make_hostile_workbooks.py
The generated files are committed, so building and testing need no Python.
"""

import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "masterdata", "hostile")

SECTOR = 512
MINI_SECTOR = 64
PER_SECTOR = SECTOR // 4
FREE, END, FAT_SECTOR, DIFAT_SECTOR = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFC
NO_ENTRY = 0xFFFFFFFF
STORAGE_ROOT, STORAGE_STREAM = 5, 2

# --- the workbook stream (BIFF8) ---------------------------------------------


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def bof(part):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, part, 0x0DBB, 0x07CC, 0, 0x06))


EOF = record(0x000A)


def text(s, count_bytes=2):
    """A text of one-byte characters: its count, its flags, its characters."""
    return struct.pack("<B" if count_bytes == 1 else "<H", len(s)) + b"\0" + s.encode("latin-1")


def sst(strings, unique=None):
    body = struct.pack("<II", len(strings), len(strings) if unique is None else unique)
    return record(0x00FC, body + b"".join(text(s) for s in strings))


def label_sst(row, column, index):
    return record(0x00FD, struct.pack("<HHHI", row, column, 0, index))


def rk(row, column, value, xf=0):
    return record(0x027E, struct.pack("<HHHI", row, column, xf, (value << 2) | 0x02))


def xf(format_id):
    return record(0x00E0, struct.pack("<HH", 0, format_id) + bytes(16))


def number_format(format_id, code):
    return record(0x041E, struct.pack("<H", format_id) + text(code))


def workbook(cells, globals_records=b"", strings=("Name", "Light"), unique=None, sheet_end=EOF, pad=True):
    """Globals, then Sheet1 with `cells`; padded past 4096 bytes as Excel pads
    it, so the stream lives in the file's own sectors (`pad` false leaves it
    small, for the mini stream)."""
    head = bof(0x0005) + globals_records + sst(strings, unique)
    boundsheet_size = 4 + 4 + 2 + len(text("Sheet1", 1))
    offset = len(head) + boundsheet_size + len(EOF)
    boundsheet = record(0x0085, struct.pack("<IBB", offset, 0, 0) + text("Sheet1", 1))
    stream = head + boundsheet + EOF + bof(0x0010) + cells + sheet_end
    return stream.ljust(4096 + 512, b"\0") if pad else stream


SIMPLE_CELLS = label_sst(0, 0, 0) + label_sst(1, 0, 1)

# --- the compound file -------------------------------------------------------


def u32s(values, count=PER_SECTOR):
    values = list(values) + [FREE] * (count - len(values))
    return struct.pack("<%dI" % count, *values)


def entry(name="", kind=0, start=END, size=0, left=NO_ENTRY, right=NO_ENTRY, child=NO_ENTRY):
    e = bytearray(128)
    if name:
        n = (name + "\0").encode("utf-16-le")
        e[: len(n)] = n
        struct.pack_into("<H", e, 0x40, len(n))
    e[0x42] = kind
    e[0x43] = 1  # black
    struct.pack_into("<III", e, 0x44, left, right, child)
    struct.pack_into("<II", e, 0x74, start, size)
    return bytes(e)


def header(fat_sectors, difat, directory, mini_fat=END, mini_fat_sectors=0, difat_start=END, difat_sectors=0):
    h = bytearray(SECTOR)
    h[0:8] = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
    struct.pack_into("<HHHHH", h, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<II", h, 0x2C, fat_sectors, directory)
    struct.pack_into("<IIIII", h, 0x38, 4096, mini_fat, mini_fat_sectors, difat_start, difat_sectors)
    h[0x4C:] = u32s(difat, 109)
    return h


class Compound:
    """A version 3 compound file laid out sector by sector: the FAT in sector
    0 (and after the rest when it needs more), the directory in sector 1, then
    what is added. Each case bends it."""

    def __init__(self):
        self.sectors = [bytes(SECTOR), bytes(SECTOR)]
        self.fat = [FAT_SECTOR, END]

    def add(self, data):
        """Appends `data` in a chain of its own; returns its first sector."""
        first = len(self.sectors)
        count = max(1, math.ceil(len(data) / SECTOR))
        for i in range(count):
            self.sectors.append(data[i * SECTOR : (i + 1) * SECTOR].ljust(SECTOR, b"\0"))
            self.fat.append(first + i + 1 if i + 1 < count else END)
        return first

    def chain(self, first):
        out = [first]
        while self.fat[out[-1]] != END:
            out.append(self.fat[out[-1]])
        return out

    def build(self, directory, **header_fields):
        """The file; a large one gets more FAT sectors at its end."""
        fat_at = [0]
        while len(self.fat) > len(fat_at) * PER_SECTOR:
            fat_at.append(len(self.sectors))
            self.sectors.append(b"")
            self.fat.append(FAT_SECTOR)
        assert len(fat_at) <= 109
        for i, at in enumerate(fat_at):
            self.sectors[at] = u32s(self.fat[i * PER_SECTOR : (i + 1) * PER_SECTOR])
        self.sectors[1] = b"".join(list(directory) + [entry()] * (4 - len(directory)))
        fields = dict(fat_sectors=len(fat_at), difat=fat_at, directory=1)
        fields.update(header_fields)
        return bytearray(header(**fields) + b"".join(self.sectors))


def put_u32(data, at, value):
    struct.pack_into("<I", data, at, value)


def fat_entry(sector):
    """Where the FAT's first sector (sector 0) keeps the next after `sector`."""
    assert sector < PER_SECTOR
    return SECTOR + 4 * sector


def with_stream(stream, name="Workbook"):
    """A sound file holding `stream`; small streams go to the mini stream."""
    c = Compound()
    if len(stream) >= 4096:
        start = c.add(stream)
        directory = [entry("Root Entry", STORAGE_ROOT, child=1), entry(name, STORAGE_STREAM, start, len(stream))]
        return c, c.build(directory), start
    mini = stream.ljust(math.ceil(len(stream) / MINI_SECTOR) * MINI_SECTOR, b"\0")
    mini_count = len(mini) // MINI_SECTOR
    mini_fat = c.add(u32s([i + 1 if i + 1 < mini_count else END for i in range(mini_count)]))
    container = c.add(mini)
    directory = [
        entry("Root Entry", STORAGE_ROOT, container, len(mini), child=1),
        entry(name, STORAGE_STREAM, 0, len(stream)),
    ]
    return c, c.build(directory, mini_fat=mini_fat, mini_fat_sectors=1), container


# --- the cases ---------------------------------------------------------------


def difat_loop():
    """4 billion FAT sectors claimed, listed by a DIFAT sector that names
    itself as the next one, 4 billion times over: a 1 KB file."""
    return header(0xFFFFFFFF, [0] * 109, 0, difat_start=0, difat_sectors=0xFFFFFFFF) + u32s([0] * PER_SECTOR)


def directory_loop_small():
    """A 12 KB file whose FAT sector is listed 7,094 times (the header's 109
    and 55 rounds of a DIFAT sector naming itself) and whose directory
    sector is followed by itself."""
    c = Compound()
    c.add(workbook(SIMPLE_CELLS).ljust(20 * SECTOR, b"\0"))
    difat = c.add(u32s([0] * (PER_SECTOR - 1)))
    c.fat[difat] = DIFAT_SECTOR
    directory = [entry("Root Entry", STORAGE_ROOT, child=1), entry("Workbook", STORAGE_STREAM, 2, 20 * SECTOR)]
    data = c.build(directory, fat_sectors=109 + 55 * (PER_SECTOR - 1), difat=[0] * 109,
                   difat_start=difat, difat_sectors=55)
    put_u32(data, (difat + 1) * SECTOR + 4 * (PER_SECTOR - 1), difat)
    put_u32(data, fat_entry(1), 1)
    return data


def directory_loop_padded():
    """460 KB, with 900 distinct FAT sectors listed through 7 distinct DIFAT
    sectors: every count is within the file. Only the directory's chain,
    sector 907 followed by itself, is wrong."""
    sectors = 919
    fat_count, difat_count = 900, 7
    directory_sector = fat_count + difat_count
    stream = workbook(SIMPLE_CELLS)
    stream_sectors = math.ceil(len(stream) / SECTOR)
    assert directory_sector + 1 + stream_sectors <= sectors
    stream_start = directory_sector + 1
    fat = [FAT_SECTOR] * fat_count + [DIFAT_SECTOR] * difat_count + [directory_sector]
    fat += [stream_start + i + 1 for i in range(stream_sectors - 1)] + [END]
    fat += [FREE] * (fat_count * PER_SECTOR - len(fat))
    body = [fat[i * PER_SECTOR : (i + 1) * PER_SECTOR] for i in range(fat_count)]
    body = [struct.pack("<%dI" % PER_SECTOR, *s) for s in body]
    listed = list(range(109, fat_count))
    for d in range(difat_count):
        part = listed[d * (PER_SECTOR - 1) : (d + 1) * (PER_SECTOR - 1)]
        following = fat_count + d + 1 if d + 1 < difat_count else END
        body.append(u32s(part, PER_SECTOR - 1) + struct.pack("<I", following))
    body.append(b"".join([entry("Root Entry", STORAGE_ROOT, child=1),
                          entry("Workbook", STORAGE_STREAM, stream_start, len(stream)), entry(), entry()]))
    body.append(stream.ljust(stream_sectors * SECTOR, b"\0"))
    data = header(fat_count, range(109), directory_sector, difat_start=fat_count, difat_sectors=difat_count)
    data += b"".join(body)
    return data.ljust((sectors + 1) * SECTOR, b"\0")


def stream_loop():
    """The workbook stream says 4 GB and its last sector leads back to its first."""
    c, data, start = with_stream(workbook(SIMPLE_CELLS))
    put_u32(data, fat_entry(c.chain(start)[-1]), start)
    put_u32(data, SECTOR * 2 + 128 + 0x78, 0xFFFFFFFF)
    return data


def stream_beyond_file():
    """The workbook stream says 4 GB; its chain ends where the file does."""
    _, data, _ = with_stream(workbook(SIMPLE_CELLS))
    put_u32(data, SECTOR * 2 + 128 + 0x78, 0xFFFFFFFF)
    return data


def small_workbook():
    return workbook(label_sst(0, 0, 0), strings=("Name",), pad=False)


def mini_container_loop():
    """The root's stream, which holds the small streams, leads back to its start."""
    c, data, container = with_stream(small_workbook())
    put_u32(data, fat_entry(c.chain(container)[-1]), container)
    return data


def mini_fat_loop():
    """The mini FAT's one sector is followed by itself."""
    _, data, _ = with_stream(small_workbook())
    put_u32(data, fat_entry(2), 2)
    return data


def mini_chain_loop():
    """The small workbook stream says 4,000 bytes; its mini chain leads from
    its last mini sector back to its first."""
    stream = small_workbook()
    last = math.ceil(len(stream) / MINI_SECTOR) - 1
    _, data, _ = with_stream(stream)
    put_u32(data, 3 * SECTOR + 4 * last, 0)
    put_u32(data, SECTOR * 2 + 128 + 0x78, 4000)
    return data


def directory_tree_cycle():
    """The root's children: entry 1 has entry 2 on its right, whose left is entry 1 again."""
    c = Compound()
    start = c.add(workbook(SIMPLE_CELLS))
    directory = [
        entry("Root Entry", STORAGE_ROOT, child=1),
        entry("Other", STORAGE_STREAM, start, 4096, right=2),
        entry("Another", STORAGE_STREAM, start, 4096, left=1),
        entry("Workbook", STORAGE_STREAM, start, 4096),
    ]
    return c.build(directory)


def shared_strings_count():
    """The shared strings say 4 billion, two follow; a cell names a third."""
    return with_stream(workbook(label_sst(0, 0, 0) + label_sst(1, 0, 2), unique=0xFFFFFFFF))[1]


def cells_far_apart():
    """10,000 number cells, each in the last column (IV) of its own row; the
    sheet ends without its EOF record."""
    cells = b"".join(rk(row, 255, row) for row in range(1, 10001))
    return with_stream(workbook(SIMPLE_CELLS + cells, sheet_end=b""))[1]


def long_number_format():
    """A number format of 65,000 zeros (Excel keeps at most 255 characters),
    shown by 2,000 number cells; the sheet ends without its EOF record."""
    globals_records = number_format(164, "0" * 65000) + xf(164)
    cells = b"".join(rk(row, 1, 1) for row in range(1, 2001))
    return with_stream(workbook(SIMPLE_CELLS + cells, globals_records, sheet_end=b""))[1]


CASES = {
    "difat_loop.xls": difat_loop,
    "directory_loop_12k.xls": directory_loop_small,
    "directory_loop_460k.xls": directory_loop_padded,
    "stream_loop.xls": stream_loop,
    "stream_beyond_file.xls": stream_beyond_file,
    "mini_container_loop.xls": mini_container_loop,
    "mini_fat_loop.xls": mini_fat_loop,
    "mini_chain_loop.xls": mini_chain_loop,
    "directory_tree_cycle.xls": directory_tree_cycle,
    "shared_strings_count.xls": shared_strings_count,
    "cells_far_apart.xls": cells_far_apart,
    "long_number_format.xls": long_number_format,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in CASES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes(make()))


if __name__ == "__main__":
    main()
