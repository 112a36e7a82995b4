/*
 * Checks a document header before it is held, closed or printed, and returns the first failed rule
 * as a message plus the field to focus, or nothing when all pass. check tests the employee and
 * party (skipped for printing), then that there are lines, then hands kinds with money over to
 * amounts. amounts first checks that the typed 抹零额 and paid figures fit, then chooses its rules by
 * the sign of the total. A zero total demands zero figures, a positive total keeps them between
 * zero and the total or payable, and a negative total mirrors those bounds.
 */
#include "document_checks.h"

#include "common/text_rule.h"
#include "common/widgets/typed_figure.h"

std::optional<CheckFailure> DocumentChecks::check(const DocumentKind &kind, const DocumentHeader &h,
                                                  int lineCount, Purpose purpose)
{
    // Printing skips the employee and party checks, so a print needs only lines and, for kinds
    // with money, valid amounts.
    if (purpose != Purpose::Print) {
        if (h.jsr.trimmed().isEmpty())
            return CheckFailure{QStringLiteral("经办人不可为空！"), QStringLiteral("jsr")};
        if (h.party.trimmed().isEmpty())
            return CheckFailure{kind.partyEmptyMessage, kind.partyColumn};
        // Retail's customer is typed freely.
        if (const std::optional<QString> refused = TextRule::nameRefusal(kind.partyLabel, h.party))
            return CheckFailure{*refused, kind.partyColumn};
    }
    if (lineCount == 0)
        return CheckFailure{QStringLiteral("明细不可为空！"), QString()};
    if (!kind.hasMoney())
        return std::nullopt;
    return amounts(kind, h, purpose);
}

std::optional<CheckFailure> DocumentChecks::amounts(const DocumentKind &kind, const DocumentHeader &h,
                                                    Purpose purpose)
{
    const QString yhe = QStringLiteral("yhe");
    const QString paid = kind.paidColumn;
    auto fail = [](const QString &text, const QString &field) {
        return std::optional<CheckFailure>(CheckFailure{text, field});
    };
    // The typed amounts as they are written, two decimals.
    if (!TypedFigure::fits(h.yhe))
        return fail(TypedFigure::limitMessage(QStringLiteral("抹零额")), yhe);
    if (!TypedFigure::fits(h.paid))
        return fail(TypedFigure::limitMessage(kind.paidWord + QStringLiteral("额")), paid);
    const Money zero;
    // With a zero total, any nonzero 抹零额 or paid figure fails, and the payable is not compared at
    // all.
    if (h.hjje.isZero()) {
        if (h.yhe != zero)
            return fail(QStringLiteral("总金额为零，抹零额只可为零！"), yhe);
        if (h.paid != zero)
            return fail(QStringLiteral("总金额为零，%1额只可为零！").arg(kind.paidWord), paid);
        return std::nullopt;
    }
    if (h.hjje > zero) {
        const QString doc = kind.payWord + QStringLiteral("单据，");
        if (h.yhe < zero)
            return fail(purpose == Purpose::Close && !kind.closeNegativeRoundingMessage.isEmpty()
                            ? kind.closeNegativeRoundingMessage
                            : doc + QStringLiteral("抹零额不可为负数！"),
                        yhe);
        // E.g. with a total of 100, a 抹零额 from 0 to 100 passes and 120 fails here; the paid figure
        // must then lie from 0 up to the payable.
        if (h.yhe > h.hjje)
            return fail(doc + QStringLiteral("抹零额不可大于总金额！"), yhe);
        if (h.paid < zero)
            return fail(doc + kind.paidWord + QStringLiteral("额不可为负数！"), paid);
        if (h.paid > h.payable)
            return fail(doc + kind.paidWord + QStringLiteral("额不可大于") + kind.payableWord + QStringLiteral("额！"), paid);
        return std::nullopt;
    }
    // A negative total is a refund and the bounds flip. E.g. with a total of -50, the 抹零额 must lie
    // from -50 to 0, and the paid figure from the payable up to 0.
    const QString doc = QStringLiteral("退款单据，");
    if (h.yhe > zero)
        return fail(doc + QStringLiteral("抹零额不可为正数！"), yhe);
    if (h.yhe < h.hjje)
        return fail(doc + QStringLiteral("抹零额不可小于总金额！"), yhe);
    if (h.paid > zero)
        return fail(doc + kind.paidWord + QStringLiteral("额不可为正数！"), paid);
    if (h.paid < h.payable)
        return fail(doc + kind.paidWord + QStringLiteral("额不可小于") + kind.payableWord + QStringLiteral("额！"), paid);
    return std::nullopt;
}
