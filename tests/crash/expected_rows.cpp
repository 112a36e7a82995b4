/*
 * Turns each expected row into its text cells, formatting every amount and quantity through
 * ShopTables::figure so they compare with what the shop holds.
 */
#include "expected_rows.h"

#include "shop_tables.h"

using ShopTables::figure;

QStringList ProductState::cells() const
{
    return {lb,         txm,          ppgg,         dw,           figure(jj),  figure(xjpf), figure(xjls),
            figure(kcsl), figure(kcjg), figure(kcje), figure(slt), figure(jet), ms,           bz};
}

QStringList DocumentState::cells(bool money) const
{
    QStringList out{dh, shbj, zhidan, kdrq, rq, party, jsr, bz, figure(hjsl), figure(hjje)};
    // Purchases and sales add yhe, payable, settled and qk after the ten common columns.
    if (money)
        out << figure(yhe) << figure(payable) << figure(settled) << figure(qk);
    return out;
}

QStringList LineState::figures(bool cost) const
{
    QStringList out{txm, ppgg, dw, figure(sl), figure(jg), figure(je)};
    if (cost)
        out << figure(cbjg) << figure(cbje) << figure(maoli);
    return out;
}

QStringList LineState::cells(bool cost) const
{
    // dh and bj come before the figures, so two lines that differ only in their mark give
    // different cells.
    return QStringList{dh, bj} + figures(cost);
}

bool LineState::sameLine(const LineState &o) const
{
    // The mark is left out and the number is compared without case, matching the upper-cased keys
    // ExpectedShop uses.
    return dh.compare(o.dh, Qt::CaseInsensitive) == 0 && txm == o.txm && ppgg == o.ppgg && dw == o.dw && sl == o.sl
        && jg == o.jg && je == o.je && cbjg == o.cbjg && cbje == o.cbje && maoli == o.maoli;
}

QStringList LedgerState::cells(bool cost) const
{
    return line.figures(cost) + QStringList{party, jsr, line.dh, rq};
}

QStringList PaymentRow::cells() const
{
    return {dh, party, rq, figure(je), jsr, bz, shbj};
}

QStringList IncomeRow::cells() const
{
    return {rq, lb, xm, figure(se), figure(ze), jsr, bz};
}

QStringList RecipeRow::cells() const
{
    return {QString::number(whole), QString::number(part), figure(xs), figure(sl)};
}
