#pragma once

#include "masterdata/code_list_config.h"

#include <QDialog>

class CodeListStore;
class QComboBox;
class QLineEdit;
class QPushButton;

// Adds names to a code list one after the other, or renames one name.
class CodeEntryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    // Modify mode renames the row `id`, shown with its current `name`.
    CodeEntryDialog(const CodeListConfig &config, CodeListStore &store, Mode mode, QWidget *parent,
                    qint64 id = 0, const QString &name = {});

    Mode mode() const { return m_mode; }

signals:
    // A row was added or renamed.
    void saved(qint64 id);

public slots:
    // Adding keeps the dialog open for the next name; a rename closes it.
    void save();

private:
    const CodeListConfig &m_config;
    CodeListStore &m_store;
    Mode m_mode;
    qint64 m_id;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_name = nullptr;
};
