#include "entry_amounts.h"

#include "common/money.h"
#include "entry_form_widgets.h"

#include <QLineEdit>

namespace EntryAmounts {

void keepInStep(const EntryFormWidgets &w, QObject *context)
{
    if (!w.yhe)
        return;
    QLineEdit *hjje = w.hjje, *yhe = w.yhe, *payable = w.payable, *paid = w.paid;
    auto net = [hjje, yhe] { return (Money::parse(hjje->text()) - Money::parse(yhe->text())).toShortString(); };
    QObject::connect(hjje, &QLineEdit::textChanged, context, [payable, net] { payable->setText(net()); });
    QObject::connect(yhe, &QLineEdit::textChanged, context, [hjje, yhe, payable, net](const QString &t) {
        if (t.isEmpty())
            return;   // refilled with "0", which ran this already
        payable->setText(t.trimmed() == QLatin1String("-") ? hjje->text() : net());
    });
    QObject::connect(payable, &QLineEdit::textChanged, context, [paid](const QString &t) { paid->setText(t); });
}

} // namespace EntryAmounts
