#pragma once

#include "common/database/outcome.h"
#include "masterdata/code_list_store.h"

// What the code list windows' buttons do, each in one transaction over the
// code list store: 保存 in the add or modify dialog, and 删除.
class CodeListEditing {
public:
    using Result = Outcome<CodeListStore::Refusal>;

    explicit CodeListEditing(const CodeListStore &store) : m_store(store) {}

    Result add(const QString &name, const QString &kind = {}) const;
    Result rename(qint64 id, const QString &name) const;
    bool remove(qint64 id, Failure *failure) const;

private:
    const CodeListStore &m_store;
};
