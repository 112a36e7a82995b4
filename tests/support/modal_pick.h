#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// As a clerk picks: in the modal picker or list the next call opens (its
// grid DBGrid1, its 选择 xuan), the row that shows `text` in some column.
// When there is none the picker is closed and the test fails.
inline void pickInNextModal(const QString &text)
{
    QTimer::singleShot(0, [text] {
        auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        auto *grid = picker->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        auto *choose = picker->findChild<QPushButton *>(QStringLiteral("xuan"));
        const QAbstractItemModel *model = grid ? grid->model() : nullptr;
        for (int row = 0; model && choose && row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->index(row, column).data().toString() == text) {
                    grid->setCurrentIndex(model->index(row, column));
                    choose->click();
                    return;
                }
            }
        }
        picker->reject();
        QFAIL(qPrintable(QStringLiteral("nothing to pick shows ") + text));
    });
}
