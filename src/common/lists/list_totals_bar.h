#pragma once

#include "list_note.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QTableView;

// The status bar of a list: "总计" at the left and each total right-aligned
// under the grid column it sums, following the column as it is resized or
// scrolled; an optional note between 总计 and the first total, against it,
// or after the last total. A total wider than its column (ten years of
// sales) widens the column.
class ListTotalsBar : public QWidget {
    Q_OBJECT
public:
    ListTotalsBar(QTableView *grid, const QStringList &fields, const ListNote &note, QWidget *parent);

    void setText(const QString &field, const QString &text);
    QString text(const QString &field) const;
    QLabel *label(const QString &field) const { return m_labels.value(field); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void widenToFit(const QString &field);
    // The grid column a total stands under; -1 when the grid has none.
    int columnOf(const QString &field) const;

    QTableView *m_grid;
    QLabel *m_caption;
    QLabel *m_note = nullptr;
    bool m_noteAfterTotals = false;
    QStringList m_fields;
    QHash<QString, QLabel *> m_labels;
};
