/*
 * Walks a BIFF record stream by offset, exposing each record's type and bytes as views into the
 * stream. withContinues gathers a record together with the CONTINUE records that follow it.
 */
#include "biff_records.h"

#include <QtEndian>

bool BiffRecords::next()
{
    // Each record has a 4-byte header. For example, a record of length 10 at offset 0 sets m_next
    // to 14.
    if (m_next < 0 || m_next + 4 > m_stream.size())
        return false;
    const quint16 type = qFromLittleEndian<quint16>(m_stream.data() + m_next);
    const quint16 length = qFromLittleEndian<quint16>(m_stream.data() + m_next + 2);
    if (m_next + 4 + length > m_stream.size()) {
        m_broken = true;
        return false;
    }
    m_type = type;
    m_data = m_stream.sliced(m_next + 4, length);
    m_next += 4 + length;
    return true;
}

QList<QByteArrayView> BiffRecords::withContinues()
{
    QList<QByteArrayView> parts{m_data};
    for (;;) {
        const qsizetype here = m_next;
        const quint16 type = m_type;
        const QByteArrayView data = m_data;
        // The saved position, type and data are restored so the first record that is not CONTINUE
        // is read again by the next call of next().
        if (!next() || m_type != Continue) {
            m_next = here;
            m_type = type;
            m_data = data;
            return parts;
        }
        parts << m_data;
    }
}
