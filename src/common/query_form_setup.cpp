#include "query_form_setup.h"

ListFilter QueryFormSetup::filterFor(const QStringList &texts) const
{
    const auto contains = [](ListFilter &filter, const QueryField &f, const QString &text) {
        if (f.wildcards)
            filter.addLike(f.column, text);
        else
            filter.addContains(f.column, text);
    };
    ListFilter filter;
    for (int i = 0; i < fields.size(); ++i) {
        const QueryField &f = fields[i];
        const QString text = texts.value(i);
        switch (f.kind) {
        case QueryField::Kind::ContainsAlways:
            contains(filter, f, text);
            break;
        case QueryField::Kind::Contains:
            // The text goes in as typed; blanks alone add nothing.
            if (!text.trimmed().isEmpty())
                contains(filter, f, text);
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
