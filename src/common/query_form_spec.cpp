/*
 * Turns a form's texts into a ListFilter, reading each field with the text at its position; a
 * missing text reads as empty. ContainsAlways adds its condition even for an empty text. Choice
 * adds the condition, with its values, of the choice whose text was chosen.
 */
#include "query_form_spec.h"

ListFilter QueryFormSpec::filterFor(const QStringList &texts) const
{
    ListFilter filter;
    for (int i = 0; i < fields.size(); ++i) {
        const QueryField &f = fields[i];
        const QString text = texts.value(i);
        switch (f.kind) {
        case QueryField::Kind::ContainsAlways:
            filter.addContains(f.column, text);
            break;
        case QueryField::Kind::Contains:
            // The text goes in as typed; blanks alone add nothing.
            if (!text.trimmed().isEmpty())
                filter.addContains(f.column, text);
            break;
        case QueryField::Kind::Choice:
            for (const QueryField::Choice &c : f.choices)
                if (c.text == text && !c.condition.isEmpty())
                    filter.add(c.condition, c.values);
            break;
        }
    }
    return filter;
}
