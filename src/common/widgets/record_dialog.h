#pragma once

#include "record_form_setup.h"
#include "record_editing.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class QPushButton;
class QLineEdit;
class QComboBox;
class DialogKeys;

// The add/modify dialog of a master-data record, built from a RecordFormSetup.
// Adding: each save clears the inputs and the dialog stays for the next
// record. Modifying: the save closes it.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    RecordDialog(const RecordFormSetup &setup, QSqlDatabase db, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void startAdd();
    // False when the record is gone.
    bool startModify(qint64 id);

    QWidget *input(int field) const { return m_inputs.value(field); }
    QString text(int field) const;
    void setText(int field, const QString &text);
    // True when at least one record was written.
    bool wroteAny() const { return m_wrote; }

public slots:
    void save();

signals:
    void recordSaved(qint64 id, bool added);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeInput(const RecordField &field);
    void clearForNext();

    RecordFormSetup m_setup;
    RecordEditing m_editing;
    QList<QWidget *> m_inputs;
    QPushButton *m_save = nullptr;
    QPushButton *m_close = nullptr;
    Mode m_mode = Mode::Add;
    qint64 m_id = 0;
    bool m_wrote = false;
};
