#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class PickerGrid;
class QLineEdit;
class QPushButton;

// What every picker shares: its grid (with an optional side panel, the
// category tree of the product pickers), the search box `Edit1` under its
// label, and the buttons 选择 (`xuan`), 新增 (`xin`) and 关闭 (`guan`).
// The owner runs the search and acts on the choice.
class PickerFrame : public QWidget {
    Q_OBJECT
public:
    // Opens the add form of the picker's table with `owner` as its parent;
    // true when a row was added.
    using AddHandler = std::function<bool(QWidget *owner)>;

    PickerFrame(PickerGrid *grid, const QString &searchLabel, const QString &emptyMessage,
                QWidget *side = nullptr, QWidget *parent = nullptr);

    PickerGrid *grid() const { return m_grid; }
    QLineEdit *searchEdit() const { return m_search; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *closeButton() const { return m_close; }

    void setAddHandler(AddHandler handler) { m_add = std::move(handler); }
    // Empties the search box and asks the owner for every row once.
    void showAll();
    // Empties the search box without a search (the rows come from elsewhere,
    // a category), dropping a search the typing left waiting.
    void clearSearch();
    // Runs the search the typing left waiting, if any, before the rows are used.
    void searchNow();

signals:
    // What to list. Text set by the program is searched at once; keys typed
    // are searched once the keys waiting behind them are in, so a fast typist
    // waits for the search of the last key only, not for one per key.
    void searchTextChanged(const QString &text);
    // 选择 with a listed row: the id of the current one.
    void chosen(qint64 id);
    void closeRequested();

private:
    void choose();
    void add();

    PickerGrid *m_grid;
    QString m_emptyMessage;
    QLineEdit *m_search;
    QTimer m_typed;   // a search of typed keys, waiting for the keys behind them
    bool m_edited = false;
    QPushButton *m_choose;
    QPushButton *m_addButton;
    QPushButton *m_close;
    AddHandler m_add;
};
