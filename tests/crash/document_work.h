#pragma once

#include "driver_work.h"

struct DocumentKind;
class DocumentSession;
struct DocumentHeader;
struct DocumentLine;

// The crash driver's document operations, through the entry engine and the
// document lists as the forms use them: a new document's lines entered,
// changed and removed in the line editor, then held, approved or abandoned;
// a pending document taken up again the same way; un-approve and delete; and
// the leftovers of a form that never closed dropped, as the form does when it
// opens again.
class DocumentWork : public DriverWork {
public:
    using DriverWork::DriverWork;

    void discardLeftovers(const DocumentKind &kind);
    void enter(const DocumentKind &kind, bool approve);
    void resume(const DocumentKind &kind);
    void change(const DocumentKind &kind, bool remove);

private:
    // A supplier, customer or movement reason, as the kind's party field takes.
    QString party(const DocumentKind &kind);
    bool addLine(DocumentSession &session);
    // Now and then the line editor changes or removes one of the lines; one line always stays.
    bool editLines(DocumentSession &session);
    // 挂单 or 结单 of the session's document, the amounts fitting its lines.
    void save(DocumentSession &session, DocumentHeader h, bool approve, bool resumed, const QDate &day);
    void abandon(DocumentSession &session);
};
