#pragma once

#include "schema_shape.h"

// The shapes the shop's schema gives a database, as SQLite reports them: made
// from the schema the program carries, in a database of its own in memory.
class SchemaReference {
public:
    // Throws DbError when the schema cannot be made.
    static SchemaReference make();

    // A shop made by this version.
    const SchemaShape &today() const { return m_today; }
    // A shop made by an earlier version: the ledgers' product indexes on the
    // product alone, and no mark index on the line tables.
    const SchemaShape &earlier() const { return m_earlier; }

private:
    SchemaShape m_today;
    SchemaShape m_earlier;
};
