#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// Reads the numbers and texts of a workbook record that may run on into
// CONTINUE records. A text's characters are one byte each (the low byte of
// UTF-16) or two; where they run over into the next record, that record
// starts with a byte saying which.
class BiffText {
public:
    explicit BiffText(QList<QByteArrayView> parts) : m_parts(std::move(parts)) {}
    explicit BiffText(QByteArrayView data) : m_parts{data} {}

    std::optional<quint8> u8();
    std::optional<quint16> u16();
    std::optional<quint32> u32();
    bool skip(qint64 bytes);
    // The bytes not read yet, in this record and the rest.
    qint64 bytesLeft() const;
    // A text: its character count in `countBytes` (1 or 2) bytes, its flags,
    // its characters; formatting runs and phonetic data after it are skipped.
    std::optional<QString> text(int countBytes);

private:
    // The bytes of the current record that are left.
    qsizetype left() const { return m_part < m_parts.size() ? m_parts[m_part].size() - m_at : 0; }
    // Moves into the next record; false after the last.
    bool nextPart();
    bool bytes(qsizetype count, char *out);

    QList<QByteArrayView> m_parts;
    qsizetype m_part = 0;
    qsizetype m_at = 0;
};
