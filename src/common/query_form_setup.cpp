/*
 * Finds fields by object name and turns a dialog's values into a ListFilter, matching each field
 * with the value at its position. A missing value reads as a default QueryValue. The text overload
 * wraps each text as a QueryValue and runs the same path.
 */
#include "query_form_setup.h"

int QueryFormSetup::indexOf(const QString &objectName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).objectName == objectName)
            return i;
    return -1;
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
        // Only a choice whose text equals the chosen text and which has a condition adds anything,
        // so a choice with an empty condition adds nothing.
        case QueryField::Kind::Choice:
            for (const QueryField::Choice &c : f.choices)
                if (c.text == v.text && !c.condition.isEmpty())
                    filter.add(c.condition, c.values);
            break;
        case QueryField::Kind::Check:
            if (v.checked)
                filter.add(f.condition);
            break;
        // A date range adds its condition only when its check box is ticked.
        case QueryField::Kind::DateRange:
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
    for (const QString &t : texts)
        values << QueryValue::ofText(t);
    return filterFor(values);
}
