/*
 * Builds the two date pickers of a range and links their calendars, so a date picked in one moves
 * the other end whenever the range would turn inside out.
 */
#include "date_range_edits.h"

#include <QCalendarWidget>
#include <QDateEdit>

namespace {

QDateEdit *dateEdit(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setAccessibleName(accessibleName);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

DateRangeEdits::DateRangeEdits(QWidget *parent)
    : from(dateEdit(QStringLiteral("DateTimePicker1"), QStringLiteral("开始日期"), parent)),
      to(dateEdit(QStringLiteral("DateTimePicker2"), QStringLiteral("结束日期"), parent))
{
    QDateEdit *a = from;
    QDateEdit *b = to;
    // Each lambda captures only the other picker: picking a from date after to raises to to that
    // day, and picking a to date before from lowers from to it.
    const auto fromPicked = [b](const QDate &d) {
        if (b->date() < d)
            b->setDate(d);
    };
    const auto toPicked = [a](const QDate &d) {
        if (a->date() > d)
            a->setDate(d);
    };
    // A date is picked by a click or by Enter in the calendar; either closes it.
    for (const auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        // The other edit is the connection's context, so the link ends when that edit is
        // destroyed.
        QObject::connect(a->calendarWidget(), signal, b, fromPicked);
        QObject::connect(b->calendarWidget(), signal, a, toPicked);
    }
}

void DateRangeEdits::reset(const QDate &today)
{
    to->setDate(today);
    from->setDate(today.addMonths(-1));
}
