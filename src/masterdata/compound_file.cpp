#include "compound_file.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr quint32 LastRegularSector = 0xFFFFFFF9;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoEntry = 0xFFFFFFFF;
constexpr int HeaderDifatEntries = 109;
constexpr int DirectoryEntrySize = 128;

enum EntryType : quint8 { StreamEntry = 2, RootEntry = 5 };

class Container {
public:
    explicit Container(const QByteArray &file) : m_file(file) {}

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

    // The stream named `name` among the root storage's children.
    std::optional<QByteArray> stream(const QString &name) const
    {
        const std::optional<QByteArray> directory = chain(m_fat, m_directoryStart, -1, m_sectorSize, false);
        if (!directory || directory->size() < DirectoryEntrySize)
            return std::nullopt;
        const qsizetype entries = directory->size() / DirectoryEntrySize;
        const auto entry = [&](quint32 i) { return directory->constData() + qsizetype(i) * DirectoryEntrySize; };
        if (quint8(entry(0)[0x42]) != RootEntry)
            return std::nullopt;
        // The children of a storage form a tree through their left and right siblings.
        QList<quint32> pending{qFromLittleEndian<quint32>(entry(0) + 0x4C)};
        QList<bool> seen(entries, false);
        while (!pending.isEmpty()) {
            const quint32 i = pending.takeLast();
            if (i == NoEntry)
                continue;
            if (i >= quint32(entries) || seen[i])
                return std::nullopt;
            seen[i] = true;
            const char *e = entry(i);
            pending << qFromLittleEndian<quint32>(e + 0x44) << qFromLittleEndian<quint32>(e + 0x48);
            const int nameBytes = qFromLittleEndian<quint16>(e + 0x40);
            if (quint8(e[0x42]) != StreamEntry || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString entryName = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2 - 1);
            if (entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const qint64 size = streamSize(e);
            const quint32 start = qFromLittleEndian<quint32>(e + 0x74);
            if (size >= m_miniCutoff)
                return chain(m_fat, start, size, m_sectorSize, false);
            return miniStream(directory->constData(), start, size);
        }
        return std::nullopt;
    }

private:
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_file.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_file.constData() + at); }

    // Version 3 files keep the size in 32 bits; the high half may hold anything.
    qint64 streamSize(const char *entry) const
    {
        const quint64 size = qFromLittleEndian<quint64>(entry + 0x78);
        return m_major == 3 ? qint64(size & 0xFFFFFFFF) : qint64(qMin<quint64>(size, quint64(m_file.size())));
    }

    bool sectorInFile(quint32 sector) const
    {
        return sector <= LastRegularSector && (qint64(sector) + 2) * m_sectorSize <= m_file.size();
    }

    // The table of sector chains, from the sectors the header and the DIFAT chain list.
    bool readFat()
    {
        const quint32 fatSectors = u32(0x2C);
        QList<quint32> fatAt;
        for (int i = 0; i < HeaderDifatEntries && quint32(fatAt.size()) < fatSectors; ++i)
            fatAt << u32(0x4C + 4 * i);
        const int perSector = m_sectorSize / 4;
        quint32 difat = u32(0x44);
        for (quint32 steps = u32(0x48); quint32(fatAt.size()) < fatSectors; --steps) {
            if (steps == 0 || !sectorInFile(difat))
                return false;
            const qsizetype at = (qsizetype(difat) + 1) * m_sectorSize;
            for (int i = 0; i < perSector - 1 && quint32(fatAt.size()) < fatSectors; ++i)
                fatAt << u32(at + 4 * i);
            difat = u32(at + 4 * (perSector - 1));
        }
        for (quint32 sector : fatAt) {
            if (!sectorInFile(sector))
                return false;
            const qsizetype at = (qsizetype(sector) + 1) * m_sectorSize;
            for (int i = 0; i < perSector; ++i)
                m_fat << u32(at + 4 * i);
        }
        return !m_fat.isEmpty();
    }

    // The bytes of a chain in `table`, from the file's sectors or (mini) from
    // the mini stream; `size` < 0 reads the whole chain.
    std::optional<QByteArray> chain(const QList<quint32> &table, quint32 start, qint64 size, int unit, bool mini) const
    {
        QByteArray out;
        if (size > 0)
            out.reserve(qsizetype(qMin<qint64>(size, m_file.size())));
        quint32 sector = start;
        for (qsizetype steps = 0; size < 0 || out.size() < size; ++steps) {
            if (sector == EndOfChain && size < 0)
                break;
            if (sector > LastRegularSector || sector >= quint32(table.size()) || steps > table.size())
                return std::nullopt;
            const QByteArrayView source = mini ? QByteArrayView(m_miniStream) : QByteArrayView(m_file);
            const qint64 at = mini ? qint64(sector) * unit : (qint64(sector) + 1) * unit;
            if (at + unit > source.size())
                return std::nullopt;
            out.append(source.sliced(qsizetype(at), unit));
            sector = table[sector];
        }
        if (size >= 0)
            out.truncate(qsizetype(size));
        return out;
    }

    // Small streams live in 64-byte pieces of the root's own stream.
    std::optional<QByteArray> miniStream(const char *root, quint32 start, qint64 size) const
    {
        if (size == 0)
            return QByteArray();
        if (m_miniStream.isEmpty()) {
            const std::optional<QByteArray> miniFat = chain(m_fat, m_miniFatStart, -1, m_sectorSize, false);
            const std::optional<QByteArray> stream =
                chain(m_fat, qFromLittleEndian<quint32>(root + 0x74), -1, m_sectorSize, false);
            if (!miniFat || !stream)
                return std::nullopt;
            for (qsizetype i = 0; i + 4 <= miniFat->size(); i += 4)
                m_miniFat << qFromLittleEndian<quint32>(miniFat->constData() + i);
            m_miniStream = *stream;
        }
        return chain(m_miniFat, start, size, m_miniSectorSize, true);
    }

    const QByteArray &m_file;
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

std::optional<QByteArray> CompoundFile::stream(const QByteArray &file, const QString &name)
{
    Container container(file);
    if (!container.readHeader())
        return std::nullopt;
    return container.stream(name);
}
