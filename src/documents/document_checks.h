#pragma once

#include "document_header.h"
#include "document_kind.h"

#include <optional>

// The checks a document passes before it is held, closed or printed; the
// first failure in the shop's order is reported.
class DocumentChecks {
public:
    enum class Purpose { Hold, Close, Print };

    static std::optional<CheckFailure> check(const DocumentKind &kind, const DocumentHeader &header,
                                             int lineCount, Purpose purpose);

private:
    static std::optional<CheckFailure> amounts(const DocumentKind &kind, const DocumentHeader &h, Purpose purpose);
};
