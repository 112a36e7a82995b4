#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

// The container of Excel 97-2003 and other OLE2 documents: a small FAT file
// system inside one file. Reads one stream of the top storage by name.
// Every offset, count and chain is bounded by the file's own size, and a
// chain that comes back to a sector it passed is damage, so a damaged or
// hostile file gives nothing rather than a crash, an endless loop or memory
// beyond a few times its size.
class CompoundFile {
public:
    // The stream of the top storage whose name comes first in `names` (names
    // compare ignoring case, as the format's own look-up does); nothing when
    // the file is no compound file, is damaged or holds no such stream.
    static std::optional<QByteArray> stream(QByteArrayView file, const QStringList &names);
};
