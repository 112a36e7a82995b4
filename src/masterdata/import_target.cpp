/*
 * Defines the four things the Excel import can load: suppliers, customers, employees and products.
 * Each target pairs a table with a caption, a template file name and the template's headings with
 * the columns they fill, in template order. Suppliers and customers come from one builder that
 * differs only in table and word. forTable picks a target by exact table name, and templates are
 * found in a folder beside the executable.
 */
#include "import_target.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Headings are Chinese, so they are read as UTF-8; column names are plain ASCII, so Latin-1
// suffices.
QList<ImportTarget::Column> columnsOf(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<ImportTarget::Column> out;
    for (const auto &[heading, column] : pairs)
        out.append({QString::fromUtf8(heading), QString::fromLatin1(column)});
    return out;
}

// For example, partner("ghs", "厂商") gives the caption 导入厂商资料 and the template 厂商资料.xls.
ImportTarget partner(const char *table, const char *word)
{
    return {QString::fromLatin1(table), QStringLiteral("导入%1资料").arg(QString::fromUtf8(word)),
            QStringLiteral("%1资料.xls").arg(QString::fromUtf8(word)),
            columnsOf({{"名称", "mc"}, {"联系人", "lxr"}, {"联系电话", "lxdh"}, {"传真号码", "lxcz"},
                       {"联系地址", "lxdz"}, {"邮政编码", "yb"}, {"开户银行", "yhmc"}, {"银行帐号", "yhzh"},
                       {"备注", "bz"}})};
}

} // namespace

QString ImportTarget::templateFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("数据导入模版"));
}

QString ImportTarget::templatePath() const
{
    return QDir(templateFolder()).filePath(templateName);
}

// A linear search that returns the first match; an empty result lets the importer leave that
// column unfilled.
QString ImportTarget::headingOf(const QString &column) const
{
    for (const Column &c : columns)
        if (c.column == column)
            return c.heading;
    return {};
}

ImportTarget ImportTarget::suppliers()
{
    return partner("ghs", "厂商");
}

ImportTarget ImportTarget::customers()
{
    return partner("kh", "客户");
}

ImportTarget ImportTarget::employees()
{
    return {QStringLiteral("yg"), QStringLiteral("导入员工资料"), QStringLiteral("员工资料.xls"),
            columnsOf({{"姓名", "xm"}, {"性别", "xb"}, {"职务", "zw"}, {"部门", "bm"}, {"联系电话", "dh"},
                       {"住址", "dz"}, {"基本工资", "jbgz"}, {"身份证编号", "sfz"}, {"备注", "bz"}})};
}

ImportTarget ImportTarget::products()
{
    return {QStringLiteral("sp"), QStringLiteral("导入商品资料"), QStringLiteral("商品资料.xls"),
            columnsOf({{"类别", "lb"}, {"编码", "txm"}, {"商品名称", "ppgg"}, {"单位", "dw"}, {"采购单价", "jj"},
                       {"批发单价", "xjpf"}, {"零售单价", "xjls"}, {"库存数量", "kcsl"}, {"库存单价", "kcjg"},
                       {"库存金额", "kcje"}, {"数量提成", "slt"}, {"金额提成", "jet"}, {"商品描述", "ms"},
                       {"备注", "bz"}})};
}

std::optional<ImportTarget> ImportTarget::forTable(const QString &table)
{
    // All four targets are built on every call and compared exactly; an unknown table gives
    // nullopt.
    for (const ImportTarget &t : {suppliers(), customers(), employees(), products()})
        if (t.table == table)
            return t;
    return std::nullopt;
}
