#pragma once

#include <QString>

struct DocumentKind;

// How each kind of document moves stock when it is approved, and the remark
// of the payment or receipt row written with it: the model's own table, so a
// kind wired to the wrong rule in the program shows. The kind gives the
// tables and the number prefix.
namespace ModelKinds {

enum class Posting { Receive, Issue, Move };

struct Rule {
    const DocumentKind *kind;
    Posting posting;
    const char *remark;
};

// The rule of the kind whose prefix the number carries; nullptr for none.
const Rule *of(const QString &dh);
// The kind whose prefix is `prefix`; nullptr for none.
const Rule *byPrefix(const QString &prefix);

} // namespace ModelKinds
