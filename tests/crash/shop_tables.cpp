/*
 * Holds the fixed list of tables the crash test compares and renders single values for that
 * comparison. The list is built once: sp keyed by id; for each of three document kinds a header
 * table keyed by number, a line table and a ledger table; then two payment tables, szfx and two
 * recipe tables. Each column is marked as text or figure. cell renders a stored value, and the two
 * figure overloads render model values, so that both sides of a comparison produce the same text.
 */
#include "shop_tables.h"

#include "common/database/stored_figure.h"
#include "documents/document_kind.h"

namespace {

using ShopTables::Column;
using ShopTables::Table;

QList<Column> texts(const QStringList &names)
{
    QList<Column> out;
    for (const QString &n : names)
        out << Column{n, false};
    return out;
}

QList<Column> figures(const QStringList &names)
{
    QList<Column> out;
    for (const QString &n : names)
        out << Column{n, true};
    return out;
}

// The line columns from the product on; sales lines carry their cost.
QList<Column> lineColumns(const DocumentKind &kind)
{
    // Text columns come first, then figures; the three cost columns are appended only for kinds
    // whose linesCarryCost is set.
    QList<Column> out = texts({"txm", "ppgg", "dw"}) + figures({"sl", "jg", "je"});
    if (kind.linesCarryCost)
        out += figures({"cbjg", "cbje", "maoli"});
    return out;
}

QList<Table> make()
{
    QList<Table> out;
    out << Table{"sp",
                 texts({"lb", "txm", "ppgg", "dw"}) + figures({"jj", "xjpf", "xjls", "kcsl", "kcjg", "kcje", "slt", "jet"})
                     + texts({"ms", "bz"}),
                 Table::Key::Id};
    // Wholesale and retail share the sales tables.
    for (const DocumentKind *kind : {&DocumentKind::purchase(), &DocumentKind::wholesale(), &DocumentKind::movement()}) {
        // The party column differs by kind, and the money columns are added only when hasMoney()
        // holds. The order here is the order of the cells, which the model must follow as well.
        QList<Column> header = texts({"dh", "shbj", "zhidan", "kdrq", "rq", kind->partyColumn, "jsr", "bz"})
            + figures({"hjsl", "hjje"});
        if (kind->hasMoney())
            header += figures({"yhe", kind->payableColumn, kind->paidColumn, "qk"});
        out << Table{kind->headerTable, header, Table::Key::Number};
        // Line tables put dh and bj before the line columns, while ledger tables put party, jsr,
        // dh and rq after them.
        out << Table{kind->lineTable, texts({"dh", "bj"}) + lineColumns(*kind), Table::Key::None};
        out << Table{kind->ledgerTable, lineColumns(*kind) + texts({kind->partyColumn, "jsr", "dh", "rq"}),
                     Table::Key::None};
    }
    // fkfx carries the ghs party and skfx the kh party, with otherwise identical columns.
    for (const auto &[table, party] : {std::pair{"fkfx", "ghs"}, std::pair{"skfx", "kh"}})
        out << Table{table, texts({"dh", party, "rq"}) + figures({"je"}) + texts({"jsr", "bz", "shbj"}), Table::Key::None};
    out << Table{"szfx", texts({"rq", "lb", "xm"}) + figures({"se", "ze"}) + texts({"jsr", "bz"}), Table::Key::None};
    for (const char *recipe : {"zu", "chai"})
        out << Table{recipe, texts({"spid1", "spid2"}) + figures({"xs", "sl"}), Table::Key::None};
    return out;
}

} // namespace

const QList<Table> &ShopTables::all()
{
    // A function-local static, built on the first call and shared by every caller after that.
    static const QList<Table> tables = make();
    return tables;
}

const Table &ShopTables::table(const QString &name)
{
    for (const Table &t : all())
        if (t.name == name)
            return t;
    // An unknown name gets an empty Table whose name is empty; readOthers relies on this to tell
    // named tables from the others.
    static const Table none;
    return none;
}

QString ShopTables::cell(const QVariant &value, bool isFigure)
{
    if (!isFigure)
        return value.toString();
    // A NULL figure renders as "null", so it never compares equal to 0.
    if (value.isNull())
        return QStringLiteral("null");
    const std::optional<Money> m = StoredFigure::tryRead(value);
    // A value that StoredFigure cannot read is shown as beyond(...) with its raw text, so it shows
    // up as a difference instead of stopping the read.
    return m ? m->toShortString() : QStringLiteral("beyond(%1)").arg(value.toString());
}

QString ShopTables::figure(Money value)
{
    return value.toShortString();
}

QString ShopTables::figure(const std::optional<Money> &value)
{
    // An empty optional renders as "null", matching what cell gives for a NULL.
    return value ? value->toShortString() : QStringLiteral("null");
}
