/*
 * Connects the total, 抹零额, payable and paid fields with textChanged handlers tied to `context`, so
 * the payable follows the total less 抹零额 and the paid amount follows the payable.
 */
#include "entry_amounts.h"

#include "common/money.h"
#include "entry_form_widgets.h"

#include <QLineEdit>

namespace EntryAmounts {

void keepInStep(const EntryFormWidgets &w, QObject *context)
{
    // Only kinds with money create yhe, so nothing is wired for the other kinds.
    if (!w.yhe)
        return;
    QLineEdit *hjje = w.hjje, *yhe = w.yhe, *payable = w.payable, *paid = w.paid;
    // A difference Money cannot hold shows as no number.
    auto net = [hjje, yhe] {
        const std::optional<Money> payable = Money::parse(hjje->text()).minus(Money::parse(yhe->text()));
        return payable ? payable->toShortString() : QString();
    };
    // A change to the total passes on to the paid field too, because the payable's own handler
    // copies its text into paid.
    QObject::connect(hjje, &QLineEdit::textChanged, context, [payable, net] { payable->setText(net()); });
    QObject::connect(yhe, &QLineEdit::textChanged, context, [hjje, yhe, payable, net](const QString &t) {
        if (t.isEmpty())
            return;   // refilled with "0", which ran this already
        payable->setText(t.trimmed() == QLatin1String("-") ? hjje->text() : net());
    });
    QObject::connect(payable, &QLineEdit::textChanged, context, [paid](const QString &t) { paid->setText(t); });
}

} // namespace EntryAmounts
