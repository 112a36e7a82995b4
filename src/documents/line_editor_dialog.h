#pragma once

#include "document_line.h"

#include <QDialog>
#include <QHash>

class DocumentSession;
class QLineEdit;
class QPushButton;
class QToolButton;

// `Fxgmx1`: changes the quantity and price of the lines of the document being
// entered, one line at a time, each change stored at once. The opener
// re-sums its totals from the lines when this closes.
class LineEditorDialog : public QDialog {
    Q_OBJECT
public:
    LineEditorDialog(DocumentSession &session, qint64 lineId, QWidget *parent);

    // 保存: cuts to two decimals, checks, stores, moves to the next line.
    void save();
    // The navigator: first, prior, next, last.
    void moveTo(int index);
    int currentIndex() const { return m_index; }
    int lineCount() const { return int(m_lines.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edit(const QString &name, bool readOnly);
    void reloadLines();
    void showLine();
    void recompute();

    DocumentSession &m_session;
    QList<DocumentLine> m_lines;
    int m_index = 0;
    QLineEdit *m_txm, *m_ppgg, *m_dw, *m_jg, *m_sl, *m_je;
    QPushButton *m_save, *m_close;
    QList<QToolButton *> m_nav;
};
