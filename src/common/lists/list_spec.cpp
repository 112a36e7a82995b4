/*
 * Makes the operator's copy of a spec, leaving out the columns and totals that the operator has no
 * right to.
 */
#include "list_spec.h"

ListSpec ListSpec::seenBy(const Session &session) const
{
    ListSpec s = *this;
    s.columns.clear();
    for (int place = 0; place < columns.size(); ++place) {
        const ListColumn &c = columns.at(place);
        if (c.right.allows(session)) {
            s.columns << c;
            continue;
        }
        // withheld starts as this spec's own list; a field that is withheld twice is listed once,
        // but each of its places is recorded.
        if (!s.withheld.contains(c.field))
            s.withheld << c.field;
        s.withheldPlaces << place;
    }
    s.totals.clear();
    for (const ListTotal &t : totals)
        if (!s.withheld.contains(t.field))
            s.totals << t;
    return s;
}
