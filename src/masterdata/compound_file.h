#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The container of Excel 97-2003 and other OLE2 documents: a small FAT file
// system inside one file. Reads one stream of the top storage by name.
// Every offset and chain is checked, so a damaged or hostile file gives
// nothing rather than a crash or an endless loop.
class CompoundFile {
public:
    // The named stream of the top storage (names compare ignoring case, as the
    // format's own look-up does); nothing when the file is no compound file,
    // is damaged or holds no such stream.
    static std::optional<QByteArray> stream(const QByteArray &file, const QString &name);
};
