#pragma once

#include <QDialog>
#include <QStringList>

// A small modal page about the program: its lamp, a heading, a few lines and
// one button. The about and the contact dialogs are two pages of it.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    struct Page {
        QString objectName;
        QString caption;
        QString heading;
        QStringList lines;
        QString button;
    };

    static Page about();
    static Page contact();

    explicit InfoDialog(const Page &page, QWidget *parent = nullptr);
};
