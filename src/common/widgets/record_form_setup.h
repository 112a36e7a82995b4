#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// One input of a record dialog and the column it writes.
struct RecordField {
    enum class Kind {
        Text,       // any text
        Digits,     // digits only (postcodes, identity numbers)
        Decimal2,   // digits and one "."; written rounded to two decimals
        Choice,     // editable drop-down offering `items`; any typed text is kept
    };
    QString objectName;         // Edit1, ComboBox1
    QString label;
    QString column;
    int width = 161;
    int maxLength = 0;          // typing limit; 0: none
    Kind kind = Kind::Text;
    QStringList items;          // Choice: the values offered
    QString initial;            // the value a new record starts with ("0", "男")
    bool keptAfterAdd = false;  // the next new record starts with the value just saved
    QString requiredMessage;    // set: the field may not be empty after trimming
};

// A record dialog driven by data: the table it writes, its inputs in tab
// order, its captions, and the column that must be unique when a record is added.
struct RecordFormSetup {
    QString objectName;
    QString table;
    QList<RecordField> fields;
    QString addCaption;
    QString modifyCaption;
    QString uniqueColumn;
    QString duplicateMessage;
    QSize clientSize = QSize(392, 373);
};
