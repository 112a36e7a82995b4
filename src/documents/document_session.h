#pragma once

#include "document_header.h"
#include "document_kind.h"
#include "document_line.h"
#include "document_numberer.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

// One document being entered: its number, its mode (新增 or 修改) and its
// staged lines. Every statement acts on this document's lines only, so two
// entry forms never commit or discard each other's work. No widgets.
class DocumentSession {
public:
    enum class Mode { New, Modify };

    struct Totals {
        Quantity hjsl;
        Money hjje;
    };

    struct SaveOutcome {
        // Shared: the number is another document's too (a resumed one's
        // header shared, or a new one's number carried by a row meanwhile).
        enum class Status { Saved, CheckFailed, Gone, Shared, Failed };
        Status status = Status::Failed;
        CheckFailure failure;           // CheckFailed
        QString error;                  // Gone, Shared, Failed: what to tell the staff
        QString savedNumber;
        DocumentNumberer::Result next;  // the number the form takes next
        bool saved() const { return status == Status::Saved; }
    };

    static inline const QString GoneMessage = QStringLiteral("此单据已被删除，未能保存！");
    static inline const QString ZeroQuantityMessage = QStringLiteral("数量不可为零！");
    // Quantity x price past what an amount field holds (TypedFigure::productFits).
    static inline const QString AmountTooLargeMessage = QStringLiteral("金额不可超过999999999.99！");
    // No number could be made (the day's last number is not readable).
    // A new document's number that a row has come to carry since it was
    // issued; `operation` is "结单" or "挂单".
    static QString takenMessage(const QString &number, const QString &operation);
    static inline const QString NoNumberMessage =
        QStringLiteral("无法生成单号，不能录入明细！请检查今天已录单据的单号后重新开单。");

    DocumentSession(const QSqlDatabase &db, const DocumentKind &kind);

    const DocumentKind &kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    QString number() const { return m_number; }

    // Lines of this kind left staged by a form that did not close (a crash):
    // additions are dropped, removals undone. Run when the kind's form opens.
    static void discardLeftovers(const QSqlDatabase &db, const DocumentKind &kind);

    // A new document with the day's next number (throws DbError). When none
    // can be made the session holds no number and stages no line.
    DocumentNumberer::Result start(const QDate &today);

    QList<DocumentLine> lines() const;
    // The totals of this document's lines, or of `lines`; throws DbError
    // naming the total ("单据<dh>的总金额") that cannot be held.
    Totals totals() const;
    Totals totalsOf(const QList<DocumentLine> &lines) const;

    // Stages a line ("dz"); a failure names the field to return to. Refused
    // while the session holds no number. Throws DbError when an amount of the
    // line, or a total of the document with it, cannot be held.
    std::optional<CheckFailure> addLine(const LineInput &input);
    // In 新增 mode, and for lines added since the resume, the line goes at once;
    // a saved line of a resumed document is marked until the save.
    void deleteLine(qint64 id);
    // Drops this document's additions and undoes its removals (开单, closing).
    void abandon();
    // Whether abandon() would drop or restore a line (throws DbError).
    bool hasStagedLines() const;

    // Why a line's quantity and price cannot be written: a zero quantity, or
    // a quantity, price or amount past nine digits once rounded to two
    // decimals. `cbjg` is a sales line's unit cost.
    std::optional<CheckFailure> lineRefusal(Quantity sl, Money jg, Money cbjg = Money()) const;

    // The line editor's change of one line of this document, stored at once:
    // quantity and price cut to two decimals, the amount (and for sales the
    // cost amount and margin at the line's own unit cost) recomputed. A saved
    // line of a resumed document takes its stored header's totals along. The
    // line as stored, or nullopt when it is not a line of this document or
    // lineRefusal refuses it (throws DbError).
    std::optional<DocumentLine> updateLine(qint64 id, Quantity sl, Money jg);

    // Abandons the current document and continues a pending one; nullopt when
    // it is not a pending document of this kind (kinds sharing their tables:
    // of its prefix), has no number, or when more than one header
    // carries the number (`refusal` then says so, and the current document is
    // kept). The totals come from the lines; when they no longer give the
    // stored amount payable, the payable follows them and the amount paid is
    // reset to it. Throws DbError (the document in hand kept) when a figure
    // or a total of it cannot be held.
    std::optional<DocumentHeader> resume(const QString &number, QString *refusal = nullptr);

    // 挂单 (approve false) or 结单 (approve true): checks, then header, posting
    // and line commit in one transaction. On success the session moves on to
    // the next document; on any failure nothing is written and it stays. A
    // resumed document whose number another header has come to carry is
    // refused (Shared): the header written by number would be both. So is a
    // new document whose number any row of the kind carries (isCarried).
    SaveOutcome save(DocumentHeader header, bool approve, const QString &operatorName, const QDate &today);

private:
    // abandon()'s statements, inside the caller's transaction.
    void dropStaged();
    // The header's totals made those of `t`; when they no longer give the
    // amount payable, the payable follows them and the amount paid is reset to it.
    void followTotals(DocumentHeader &h, const Totals &t) const;
    // The line's je, and for sales its cbje and maoli, from its quantity and
    // prices; throws DbError naming the amount that cannot be held.
    void computeAmounts(DocumentLine *line) const;
    // A figure of this document as computed, to be written; throws DbError
    // naming it ("单据<dh>的<label>") when it cannot be held.
    Money held(const std::optional<Money> &value, const QString &label) const;
    // hjje - yhe, and payable - paid (qk), as held() gives them.
    Money payableOf(const DocumentHeader &h) const;
    Money owedOf(const DocumentHeader &h) const;
    // The pending header of the resumed document made to agree with its stored lines.
    void writeStoredTotals();
    // Whether the resumed document is still there and pending.
    bool stillPending() const;
    // False when a resumed document is no longer pending (approved or deleted meanwhile).
    bool writeHeader(const DocumentHeader &h, bool approve, const QString &operatorName, const QDate &today);

    QSqlDatabase m_db;
    const DocumentKind &m_kind;
    Mode m_mode = Mode::New;
    QString m_number;
};
