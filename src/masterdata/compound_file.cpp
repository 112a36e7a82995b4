#include "compound_file.h"

#include <QList>
#include <QtEndian>
#include <vector>

namespace {

constexpr quint32 LastRegularSector = 0xFFFFFFF9;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoEntry = 0xFFFFFFFF;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntrySize = 128;

enum EntryType : quint8 { StreamEntry = 2, RootEntry = 5 };

// Sectors of `unit` bytes laid one after another in `bytes` from `base` on,
// and the table that chains them. Every chain read from it ends within the
// sectors there are and visits none twice, so it can be no longer than the
// bytes it is read from, whatever the file declares.
class Sectors {
public:
    Sectors(QByteArrayView bytes, qsizetype base, int unit, const QList<quint32> &next)
        : m_bytes(bytes), m_base(base), m_unit(unit), m_next(next),
          m_count(bytes.size() > base ? (bytes.size() - base) / unit : 0)
    {
    }

    qsizetype count() const { return m_count; }

    // The bytes of the chain from `start`: `size` of them, or with `size` < 0
    // all up to its end. Nothing when it leaves the sectors there are, comes
    // back to a sector it has passed or ends short.
    std::optional<QByteArray> chain(quint32 start, qint64 size) const
    {
        if (size > qint64(m_count) * m_unit)
            return std::nullopt;
        QByteArray out;
        if (size > 0)
            out.reserve(qsizetype(size));
        std::vector<bool> visited(size_t(m_count), false);
        quint32 sector = start;
        while (size < 0 || out.size() < size) {
            if (sector == EndOfChain && size < 0)
                break;
            if (sector > LastRegularSector || sector >= m_count || sector >= m_next.size() || visited[sector])
                return std::nullopt;
            visited[sector] = true;
            out.append(m_bytes.sliced(m_base + qsizetype(sector) * m_unit, m_unit));
            sector = m_next[sector];
        }
        if (size >= 0)
            out.truncate(qsizetype(size));
        return out;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_base;
    int m_unit;
    const QList<quint32> &m_next;
    qsizetype m_count;
};

// The directory: entries of 128 bytes, the children of a storage held in a
// tree through their left and right siblings.
class Directory {
public:
    explicit Directory(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    bool hasRoot() const { return count() > 0 && quint8(entry(0)[0x42]) == RootEntry; }
    const char *root() const { return entry(0); }

    // The stream among the root's children whose name comes first in `names`,
    // compared ignoring case as the format's own look-up does. Nothing when
    // none is there or the tree reaches an entry twice or beyond the last.
    const char *streamNamed(const QStringList &names) const
    {
        const char *found = nullptr;
        qsizetype rank = names.size();
        // An explicit stack and a mark on each entry: a tree with a cycle or
        // a path as long as the directory neither loops nor runs the stack out.
        QList<quint32> pending{qFromLittleEndian<quint32>(root() + 0x4C)};
        std::vector<bool> seen(size_t(count()), false);
        while (!pending.isEmpty()) {
            const quint32 i = pending.takeLast();
            if (i == NoEntry)
                continue;
            if (i >= quint32(count()) || seen[i])
                return nullptr;
            seen[i] = true;
            const char *e = entry(i);
            pending << qFromLittleEndian<quint32>(e + 0x44) << qFromLittleEndian<quint32>(e + 0x48);
            const int nameBytes = qFromLittleEndian<quint16>(e + 0x40);
            if (quint8(e[0x42]) != StreamEntry || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2 - 1);
            for (qsizetype n = 0; n < rank; ++n) {
                if (name.compare(names[n], Qt::CaseInsensitive) == 0) {
                    found = e;
                    rank = n;
                }
            }
        }
        return found;
    }

private:
    qsizetype count() const { return m_bytes.size() / DirectoryEntrySize; }
    const char *entry(quint32 i) const { return m_bytes.constData() + qsizetype(i) * DirectoryEntrySize; }

    QByteArray m_bytes;
};

class Container {
public:
    explicit Container(QByteArrayView file) : m_file(file) {}

    bool readHeader()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_file.size() < 512 || !m_file.startsWith(QByteArrayView(signature, 8)))
            return false;
        m_major = u16(0x1A);
        const int shift = u16(0x1E);
        const int miniShift = u16(0x20);
        if (!((m_major == 3 && shift == 9) || (m_major == 4 && shift == 12)) || miniShift != 6)
            return false;
        m_sectorSize = 1 << shift;
        m_miniSectorSize = 1 << miniShift;
        m_miniCutoff = u32(0x38);
        m_directoryStart = u32(0x30);
        m_miniFatStart = u32(0x3C);
        return readFat();
    }

    std::optional<QByteArray> stream(const QStringList &names) const
    {
        const Directory directory(fileSectors().chain(m_directoryStart, -1).value_or(QByteArray()));
        if (!directory.hasRoot())
            return std::nullopt;
        const char *e = directory.streamNamed(names);
        if (!e)
            return std::nullopt;
        const qint64 size = streamSize(e);
        const quint32 start = qFromLittleEndian<quint32>(e + 0x74);
        if (size >= m_miniCutoff)
            return fileSectors().chain(start, size);
        return miniStream(directory.root(), start, size);
    }

private:
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_file.data() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_file.data() + at); }

    // The file's whole sectors after the header, chained by the FAT.
    Sectors fileSectors() const { return Sectors(m_file, m_sectorSize, m_sectorSize, m_fat); }

    // Version 3 files keep the size in 32 bits; the high half may hold anything.
    qint64 streamSize(const char *entry) const
    {
        const quint64 size = qFromLittleEndian<quint64>(entry + 0x78);
        return m_major == 3 ? qint64(size & 0xFFFFFFFF) : qint64(qMin<quint64>(size, quint64(m_file.size())));
    }

    // The table of sector chains, from the sectors the header and the DIFAT
    // chain list. Each FAT and DIFAT sector is a sector of the file, met once,
    // so neither the FAT's declared count nor a DIFAT chain that comes back
    // on itself can take more than the file holds.
    bool readFat()
    {
        const qsizetype sectors = m_file.size() / m_sectorSize - 1;
        const quint32 fatSectors = u32(0x2C);
        if (sectors <= 0 || fatSectors == 0 || fatSectors > quint64(sectors))
            return false;
        std::vector<bool> used(size_t(sectors), false);
        const auto take = [&](quint32 sector) {
            if (sector >= quint64(sectors) || used[sector])
                return false;
            used[sector] = true;
            return true;
        };
        QList<quint32> fatAt;
        fatAt.reserve(fatSectors);
        for (int i = 0; i < HeaderDifatEntries && quint32(fatAt.size()) < fatSectors; ++i)
            fatAt << u32(0x4C + 4 * i);
        const int perSector = m_sectorSize / 4;
        // The DIFAT's own count of sectors is not needed: the chain goes on until the FAT is listed.
        for (quint32 difat = u32(0x44); quint32(fatAt.size()) < fatSectors;) {
            if (!take(difat))
                return false;
            const qsizetype at = (qsizetype(difat) + 1) * m_sectorSize;
            for (int i = 0; i < perSector - 1 && quint32(fatAt.size()) < fatSectors; ++i)
                fatAt << u32(at + 4 * i);
            difat = u32(at + 4 * (perSector - 1));
        }
        m_fat.reserve(qsizetype(fatSectors) * perSector);
        for (quint32 sector : fatAt) {
            if (!take(sector))
                return false;
            const qsizetype at = (qsizetype(sector) + 1) * m_sectorSize;
            for (int i = 0; i < perSector; ++i)
                m_fat << u32(at + 4 * i);
        }
        return true;
    }

    // Small streams live in 64-byte pieces of the root's own stream.
    std::optional<QByteArray> miniStream(const char *root, quint32 start, qint64 size) const
    {
        if (size == 0)
            return QByteArray();
        if (m_miniStream.isEmpty()) {
            const std::optional<QByteArray> miniFat = fileSectors().chain(m_miniFatStart, -1);
            const std::optional<QByteArray> stream = fileSectors().chain(qFromLittleEndian<quint32>(root + 0x74), -1);
            if (!miniFat || !stream)
                return std::nullopt;
            for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
                m_miniFat << qFromLittleEndian<quint32>(miniFat->constData() + i);
            m_miniStream = *stream;
        }
        return Sectors(m_miniStream, 0, m_miniSectorSize, m_miniFat).chain(start, size);
    }

    QByteArrayView m_file;
    int m_major = 0;
    int m_sectorSize = 512;
    int m_miniSectorSize = 64;
    quint32 m_miniCutoff = 4096;
    quint32 m_directoryStart = EndOfChain;
    quint32 m_miniFatStart = EndOfChain;
    QList<quint32> m_fat;
    mutable QList<quint32> m_miniFat;
    mutable QByteArray m_miniStream;
};

} // namespace

std::optional<QByteArray> CompoundFile::stream(QByteArrayView file, const QStringList &names)
{
    Container container(file);
    if (!container.readHeader())
        return std::nullopt;
    return container.stream(names);
}
