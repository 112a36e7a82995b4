#pragma once

#include "common/session.h"

#include <QColor>
#include <QString>
#include <Qt>

// Who may see a column (and the total under it): an operator holding the
// key, or only the administrator. A right with neither is everyone's.
struct ListRight {
    QString key;
    bool administratorOnly = false;

    bool allows(const Session &session) const
    {
        if (administratorOnly && !session.isAdministrator())
            return false;
        return key.isEmpty() || session.has(key);
    }
    static ListRight administrator() { return {QString(), true}; }
    static ListRight granted(const QString &key) { return {key, false}; }
};

// One column of a list, read alike by the grid, the printout and the export:
// the result field, its title, its width on screen and on paper, how the cell
// is aligned and written, its background, and the right that shows it.
struct ListColumn {
    enum class Format {
        Text,       // as stored
        Number,     // shortest decimal text: 1250, 12.5, 0
        Fixed2,     // two decimals: 12.50
    };

    QString field;
    QString title;
    int width = 100;                 // grid pixels
    double printWidthMm = 0;         // 0: not printed
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Format format = Format::Text;
    QColor background;               // invalid: the grid's white
    ListRight right;
    QString printTitle;              // empty: the title
    Qt::Alignment printAlignment;    // empty: the grid's alignment
    // What a title click orders by; empty: the field (text columns through
    // ChineseOrder). A program constant, never user text.
    QString sortExpression;

    bool isNumber() const { return format != Format::Text; }
    QString titleOnPaper() const { return printTitle.isEmpty() ? title : printTitle; }
    Qt::Alignment alignmentOnPaper() const { return printAlignment ? printAlignment : alignment; }

    // A text column, left-aligned unless told otherwise.
    static ListColumn text(const QString &field, const QString &title, int width,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        ListColumn c;
        c.field = field;
        c.title = title;
        c.width = width;
        c.alignment = alignment;
        return c;
    }
    // A figure, right-aligned, in its shortest decimal text.
    static ListColumn number(const QString &field, const QString &title, int width, Format format = Format::Number)
    {
        ListColumn c = text(field, title, width, Qt::AlignRight | Qt::AlignVCenter);
        c.format = format;
        return c;
    }
    ListColumn &printed(double widthMm, const char *titleOnPaper = nullptr)
    {
        printWidthMm = widthMm;
        if (titleOnPaper)
            printTitle = QString::fromUtf8(titleOnPaper);
        return *this;
    }
    ListColumn &on(const QColor &colour)
    {
        background = colour;
        return *this;
    }
    ListColumn &onlyFor(const ListRight &r)
    {
        right = r;
        return *this;
    }
};
