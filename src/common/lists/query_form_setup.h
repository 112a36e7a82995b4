#pragma once

#include "list_filter.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// One input of a condition dialog ("按条件查询", "按条件统计") and the
// condition it adds to the list's statement. Every value is bound.
struct QueryField {
    enum class Kind {
        Like,         // the column contains the typed text (ListFilter::addLike)
        Choice,       // a fixed drop-down; each choice adds its own condition
        Check,        // a check box that adds its condition when checked
        DateRange,    // "日期从" check box, from and to dates: the column between them
        Picker,       // a Like edit with a button that fills it from a picker
        Radio,        // radio buttons named objectName + 1, 2...; the first is checked at the start
    };
    struct Choice {
        QString text;
        QString condition;      // empty: no condition ("全部")
        QVariantList values;
    };
    // Opens a picker over the dialog; the text chosen, or nothing.
    using PickText = std::function<std::optional<QString>(QWidget *dialog)>;

    QString objectName;         // Edit1, ComboBox1, CheckBox2; a date range: its check box (CheckBox1); radios: RB
    QString label;
    QString column;
    Kind kind = Kind::Like;
    // Like and Picker: the condition is added for an empty text too (it then
    // matches every row with a value); otherwise only for a typed text.
    bool always = false;
    QList<Choice> choices;
    QString condition;          // Check: added when checked (program constant)
    PickText pick;              // Picker
    int width = 140;
    // A character typed in the input moves the focus on, as Enter does.
    bool typingMovesOn = false;

    static QueryField make(const char *objectName, const char *label, const char *column, Kind kind = Kind::Like)
    {
        QueryField f;
        f.objectName = QString::fromUtf8(objectName);
        f.label = QString::fromUtf8(label);
        f.column = QString::fromUtf8(column);
        f.kind = kind;
        return f;
    }
    static QueryField like(const char *objectName, const char *label, const char *column)
    {
        return make(objectName, label, column, Kind::Like);
    }
    static QueryField likeAlways(const char *objectName, const char *label, const char *column)
    {
        QueryField f = make(objectName, label, column, Kind::Like);
        f.always = true;
        return f;
    }
    static QueryField picker(const char *objectName, const char *label, const char *column, PickText pick,
                             bool always = false)
    {
        QueryField f = make(objectName, label, column, Kind::Picker);
        f.pick = std::move(pick);
        f.always = always;
        return f;
    }
    static QueryField choice(const char *objectName, const char *label, const QList<Choice> &choices)
    {
        QueryField f = make(objectName, label, "", Kind::Choice);
        f.choices = choices;
        return f;
    }
    // One choice of several as radio buttons `prefix`1, `prefix`2...
    static QueryField radios(const char *prefix, const QList<Choice> &choices)
    {
        QueryField f = make(prefix, "", "", Kind::Radio);
        f.choices = choices;
        return f;
    }
    // "日期从" [from] "　　至" [to], off at first, from a month back to today.
    static QueryField dateRange(const char *column = "rq")
    {
        return make("CheckBox1", "日期从", column, Kind::DateRange);
    }
    static QueryField check(const char *objectName, const char *label, const char *condition)
    {
        QueryField f = make(objectName, label, "", Kind::Check);
        f.condition = QString::fromUtf8(condition);
        return f;
    }
};

// What one input holds when 查询 is pressed.
struct QueryValue {
    QString text;               // edits; a choice or a radio group: the text chosen
    bool checked = false;       // check boxes, the date range's box
    QDate from, to;             // a date range

    static QueryValue ofText(const QString &text) { return {text, false, {}, {}}; }
};
using QueryValues = QList<QueryValue>;

struct QueryFormSetup {
    QString objectName;
    QString caption = QStringLiteral("按条件查询");
    QString mainCaption = QStringLiteral("查询");
    QList<QueryField> fields;
    QSize clientSize = QSize(482, 223);
    // The input that has the focus when the dialog shows; empty: the first text input.
    QString focusField;
    // The input whose Enter runs the conditions; empty: the last one.
    QString runField;

    bool isEmpty() const { return fields.isEmpty(); }
    int indexOf(const QString &objectName) const;
    // Which choice of the field `objectName` the values hold (0 when none).
    int chosen(const QueryValues &values, const QString &objectName) const;
    // The filter for the values given (one per field, in order).
    ListFilter filterFor(const QueryValues &values) const;
    // The same for edits and choices given as texts alone.
    ListFilter filterFor(const QStringList &texts) const;
};
