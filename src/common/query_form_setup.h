#pragma once

#include "list_filter.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// One input of a query dialog and the condition it adds to the list's statement.
struct QueryField {
    enum class Kind {
        Contains,        // the column contains the typed text, when any is typed
        ContainsAlways,  // the same, also for an empty text (matches every row with a value)
        Choice,          // a fixed drop-down; each choice adds its own condition
    };
    struct Choice {
        QString text;
        QString condition;      // empty: no condition ("全部")
        QVariantList values;
    };
    QString objectName;
    QString label;
    QString column;
    Kind kind = Kind::Contains;
    bool wildcards = false;     // a typed % or _ keeps its LIKE meaning
    QList<Choice> choices;
    int width = 140;

    static QueryField make(const char *objectName, const char *label, const char *column, Kind kind = Kind::Contains)
    {
        QueryField f;
        f.objectName = QString::fromUtf8(objectName);
        f.label = QString::fromUtf8(label);
        f.column = QString::fromUtf8(column);
        f.kind = kind;
        return f;
    }
};

struct QueryFormSetup {
    QString objectName;
    QString caption = QStringLiteral("按条件查询");
    QList<QueryField> fields;
    QSize clientSize = QSize(482, 223);

    // The filter for the texts typed (for a choice, the text chosen).
    ListFilter filterFor(const QStringList &texts) const;
};
