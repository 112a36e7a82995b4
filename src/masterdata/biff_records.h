#pragma once

#include <QByteArrayView>
#include <QList>

// The records of an Excel 97-2003 workbook stream, one after another: a
// 16-bit type, a 16-bit length, then the record's bytes.
class BiffRecords {
public:
    enum Type : quint16 {
        Formula = 0x0006,
        Eof = 0x000A,
        DateMode = 0x0022,
        FilePass = 0x002F,
        Continue = 0x003C,
        BoundSheet = 0x0085,
        MulRk = 0x00BD,
        Sst = 0x00FC,
        LabelSst = 0x00FD,
        RString = 0x00D6,
        Xf = 0x00E0,
        Number = 0x0203,
        Label = 0x0204,
        BoolErr = 0x0205,
        String = 0x0207,
        Rk = 0x027E,
        Format = 0x041E,
        Bof = 0x0809,
    };

    explicit BiffRecords(QByteArrayView stream) : m_stream(stream) {}

    // The next record goes from `offset`.
    void seek(qsizetype offset) { m_next = offset; }
    // Moves to the next record; false at the end of the stream or when a
    // record claims more bytes than are left (then broken() is true).
    bool next();
    bool broken() const { return m_broken; }
    quint16 type() const { return m_type; }
    QByteArrayView data() const { return m_data; }
    // This record's bytes and those of the CONTINUE records right after it,
    // which are consumed: one long list of strings spans several records.
    QList<QByteArrayView> withContinues();

private:
    QByteArrayView m_stream;
    qsizetype m_next = 0;
    quint16 m_type = 0;
    QByteArrayView m_data;
    bool m_broken = false;
};
