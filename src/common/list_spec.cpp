/*
 * Narrows a list to what one session may see. Columns it has no right to are dropped and recorded
 * in withheld, and any total on a withheld field goes too.
 */
#include "list_spec.h"

ListSpec ListSpec::seenBy(const Session &session) const
{
    ListSpec s = *this;
    s.columns.clear();
    for (const ListColumn &c : columns) {
        if (c.right.allows(session))
            s.columns << c;
        else if (!s.withheld.contains(c.field))
            s.withheld << c.field;
    }
    s.totals.clear();
    for (const ListTotal &t : totals)
        if (!s.withheld.contains(t.field))
            s.totals << t;
    return s;
}
