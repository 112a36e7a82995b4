/*
 * Turns the values of a condition dialog into a ListFilter, one field at a time in field order. It
 * also finds fields by object name and finds which choice a value holds.
 */
#include "query_form_setup.h"

int QueryFormSetup::indexOf(const QString &objectName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).objectName == objectName)
            return i;
    return -1;
}

int QueryFormSetup::chosen(const QueryValues &values, const QString &objectName) const
{
    const int field = indexOf(objectName);
    if (field < 0)
        return 0;
    // values.value gives an empty QueryValue past the end of the list. An unknown name, or a text
    // that matches no choice, yields choice 0.
    const QString text = values.value(field).text;
    const QList<QueryField::Choice> &choices = fields.at(field).choices;
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).text == text)
            return i;
    return 0;
}

ListFilter QueryFormSetup::filterFor(const QueryValues &values) const
{
    ListFilter filter;
    for (int i = 0; i < fields.size(); ++i) {
        const QueryField &f = fields.at(i);
        const QueryValue v = values.value(i);
        switch (f.kind) {
        case QueryField::Kind::Like:
        case QueryField::Kind::Picker:
            // The text goes in as typed; blanks alone add nothing unless always.
            if (f.always || !v.text.trimmed().isEmpty())
                filter.addLike(f.column, v.text);
            break;
        case QueryField::Kind::Choice:
        case QueryField::Kind::Radio:
            // Each choice whose text equals the value adds its condition with its bound values. A
            // choice with an empty condition, such as "全部", adds nothing.
            for (const QueryField::Choice &c : f.choices)
                if (c.text == v.text && !c.condition.isEmpty())
                    filter.add(c.condition, c.values);
            break;
        case QueryField::Kind::Check:
            if (v.checked)
                filter.add(f.condition);
            break;
        case QueryField::Kind::DateRange:
            // The range counts only while its check box is checked, whatever the dates hold.
            if (v.checked)
                filter.addDateRange(f.column, v.from, v.to);
            break;
        }
    }
    return filter;
}

ListFilter QueryFormSetup::filterFor(const QStringList &texts) const
{
    QueryValues values;
    // Texts are taken as one per field, in order. checked stays false, so check boxes and date
    // ranges add nothing. Fields past the end of texts read as empty, and Like fields add a
    // condition for them only when always is set.
    for (const QString &t : texts)
        values << QueryValue::ofText(t);
    return filterFor(values);
}
