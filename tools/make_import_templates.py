#!/usr/bin/python3
"""Writes the four Excel import templates and the workbooks the import tests read.

The templates (data/templates/*.xls) hold the headings on Sheet1 and nothing
else; text columns are formatted as text, so a code typed as 0012 or an
18-digit identity number stays exactly as typed. The build copies them into
the program's folder as 数据导入模版/.

Run from the checkout root with Debian's python3-xlwt installed:
    apt-get install python3-xlwt
    /usr/bin/python3 tools/make_import_templates.py
The generated files are committed, so building and testing need no Python.
"""

import os
import sys

import xlwt

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "data", "templates")
FIXTURES = os.path.join(ROOT, "tests", "masterdata", "import")
CRASH = os.path.join(ROOT, "tests", "crash")

PARTNER = ["名称", "联系人", "联系电话", "传真号码", "联系地址", "邮政编码", "开户银行", "银行帐号", "备注"]
EMPLOYEE = ["姓名", "性别", "职务", "部门", "联系电话", "住址", "基本工资", "身份证编号", "备注"]
PRODUCT = ["类别", "编码", "商品名称", "单位", "采购单价", "批发单价", "零售单价", "库存数量", "库存单价",
           "库存金额", "数量提成", "金额提成", "商品描述", "备注"]
NUMBERS = {"基本工资", "采购单价", "批发单价", "零售单价", "库存数量", "库存单价", "库存金额", "数量提成", "金额提成"}

TEMPLATE_FILES = [
    ("客户资料.xls", PARTNER),
    ("厂商资料.xls", PARTNER),
    ("员工资料.xls", EMPLOYEE),
    ("商品资料.xls", PRODUCT),
]

HEADING = xlwt.easyxf("font: bold on; align: horiz center; pattern: pattern solid, fore_colour light_yellow")
TEXT = xlwt.easyxf(num_format_str="@")
GENERAL = xlwt.easyxf()


def width(heading):
    if heading in ("联系地址", "住址", "商品描述", "备注", "银行帐号", "身份证编号", "商品名称"):
        return 24
    return 12 if heading in NUMBERS else 14


def write(path, headings, rows=(), sheet="Sheet1", other_sheet=None):
    """One workbook: `headings` in row 1 of `sheet`, then `rows` (str cells are
    text cells, int and float cells are number cells, xlwt.Formula cells are
    formulas, None leaves a cell empty)."""
    book = xlwt.Workbook(encoding="utf-8")
    if other_sheet:
        book.add_sheet(other_sheet)
    ws = book.add_sheet(sheet)
    for c, heading in enumerate(headings):
        ws.write(0, c, heading, HEADING)
        ws.col(c).width = 256 * width(heading)
        # Typing into a text column keeps leading zeros and long digit strings.
        ws.col(c).set_style(GENERAL if heading in NUMBERS else TEXT)
    ws.set_panes_frozen(True)
    ws.set_horz_split_pos(1)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if value is not None:
                ws.write(r, c, value, TEXT if isinstance(value, str) else GENERAL)
    book.save(path)


def partner(name, phone=None, postcode=None, contact=None, remark=None):
    return [name, contact, phone, None, None, postcode, None, None, remark]


def employee(name, sex="男", salary=None, identity=None, phone=None):
    return [name, sex, None, None, phone, None, salary, identity, None]


def fixtures():
    os.makedirs(FIXTURES, exist_ok=True)
    path = lambda name: os.path.join(FIXTURES, name)
    # Blank key, a name repeated with blanks and in another case, numbers in
    # text columns as number cells and as text cells.
    write(path("suppliers.xls"), PARTNER, [
        partner(" 光明灯饰 ", phone=13800138000, postcode="0012", contact="张三"),
        partner("   ", phone="1"),
        partner(None, phone="2"),
        partner("欧普照明", phone="0760-2233", postcode=528400, remark=12.5),
        partner("光明灯饰", phone="3"),
        partner("欧普照明 ", phone="4"),
        partner("O'Brien 灯具", phone="5"),
    ])
    write(path("employees.xls"), EMPLOYEE, [
        employee("李四", salary=3000, identity="11010519491231002X", phone="0012"),
        employee("王五", sex="女", salary=1234.567, identity="440101199001011234"),
        employee("赵六", salary="", identity=None),
    ])
    # Row 50 of the sheet carries a salary that is not a number.
    rows = [employee("员工%02d" % n, salary=1000 + n) for n in range(2, 50)]
    rows.append(employee("员工50", salary="三千"))
    rows.append(employee("员工51", salary=1))
    write(path("employees_bad_row50.xls"), EMPLOYEE, rows)
    write(path("employees_no_sex.xls"), EMPLOYEE, [employee("孙七", sex=" ")])
    # Headings in another order and an extra column are fine.
    write(path("customers_reordered.xls"), ["备注", "邮政编码", "开户银行", "银行帐号", "传真号码", "联系地址",
                                            "联系电话", "联系人", "名称", "说明"],
          [["老客户", "528400", None, "6222 0000 1111", None, "古镇", "0760-1", "陈", "华艺灯饰", "x"]])
    write(path("suppliers_missing_heading.xls"), [h for h in PARTNER if h != "联系电话"],
          [["光明灯饰", "张三", None, "古镇", None, None, None, None]])
    write(path("suppliers_wrong_sheet.xls"), PARTNER, [partner("光明灯饰")], sheet="厂商", other_sheet="说明")
    write(path("products.xls"), PRODUCT, [
        ["吊灯", "DD01", "水晶吊灯", "盏", 100, 150, 180.5, 2, 100, 999, 1, 0.05, "K9水晶", None],
        ["吊灯", None, "水晶吊灯", "套", "120", None, None, None, None, None, None, None, None, None],
        ["吸顶灯", "0012", " 圆形吸顶灯 ", "个", 35.555, 50, 60, 10, 35.5, None, None, None, None, "新款"],
        ["吊灯", "dd01", "水晶吊灯 ", "盏", 1, 1, 1, 1, 1, None, None, None, None, None],
        ["吊灯", "X1", None, "盏", 1, 1, 1, 1, 1, None, None, None, None, None],
    ])
    # Formulas as xlwt writes them: with no result worked out, only the mark of
    # empty text. Row 2's wholesale price is =E2*1.2; in the second workbook
    # row 2 is plain and row 3's description is a text formula.
    write(path("products_formula_uncalculated_number.xls"), PRODUCT, [
        ["吊灯", "DD01", "水晶吊灯", "盏", 100, xlwt.Formula("E2*1.2"), 150, 2, 100] + [None] * 5,
    ])
    write(path("products_formula_uncalculated_text.xls"), PRODUCT, [
        ["吊灯", "DD01", "水晶吊灯", "盏", 100, 120, 150, 2, 100] + [None] * 5,
        ["吸顶灯", "XD01", "圆形吸顶灯", "个", 35, 42, 70, 10, 35, None, None, None, xlwt.Formula('"K9"&"水晶"'),
         None],
    ])
    # Figures as the sheet states them: stock values other than quantity times
    # unit cost, four decimals, a fifth rounded half away from zero.
    write(path("products_stock_figures.xls"), PRODUCT, [
        ["壁灯", "BB", "玻璃壁灯", "个", 12.3456, 15.00005, 18, 10, 12.35, 100, 0.125, 0.0525, None, None],
        ["壁灯", "CC", "铜壁灯", "个", 20, 30, 40, 3, 33.33, 100, None, None, None, None],
        ["灯泡", "SM", "小灯泡", "个", 0.0049, 0.0051, 0.01, 100, 0.0049, 0.49, None, None, None, None],
    ])
    # The largest figures kept, past the product form's typing limit.
    write(path("products_largest_figures.xls"), PRODUCT, [
        ["壁灯", "BB", "玻璃壁灯", "个", 99999999999.99, 0, 0, -99999999999.99, 1, 99999999999.99] + [None] * 4,
    ])
    # Past the range of stored figures: row 3's stock value by a cent, and a
    # unit cost of more digits than any figure holds; row 2 is fine.
    write(path("products_stock_value_out_of_range.xls"), PRODUCT, [
        ["壁灯", "BB", "玻璃壁灯", "个", 1, 1, 1, 10, 12.35, 100] + [None] * 4,
        ["壁灯", "CC", "铜壁灯", "个", 1, 1, 1, 3, 33.33, 100000000000] + [None] * 4,
    ])
    write(path("products_unit_cost_out_of_range.xls"), PRODUCT, [
        ["壁灯", "BB", "玻璃壁灯", "个", 1, 1, 1, -10, -1e20, 100] + [None] * 4,
    ])
    write(path("products_no_unit.xls"), PRODUCT, [
        ["吊灯", "A1", "吊灯A", "盏"] + [1] * 5 + [None] * 5,
        ["吊灯", "B1", "吊灯B", " "] + [1] * 5 + [None] * 5,
    ])


# Texts that must come through an import exactly (the text round-trip test
# holds the same ones): quotes, percent and underscore, backslashes, emoji,
# characters GBK cannot encode, and ten thousand characters in one cell.
ODD_TEXTS = [
    "O'Brien \"灯具\" ‘单’“双”",
    "100% 纯铜_灯",
    "C:\\灯具\\新 \\n",
    "💡灯泡😀👨‍👩‍👧",
    "한국어 𠮷 Œ ẞ",
    "灯A%'\\" * 2000,
]


# Long texts run over several of the workbook's string records; the import
# reads them whole (4,000, 5,000 and 10,000 characters).
LONGEST_READ = "灯A%'\\" * 799


def odd_text_workbook():
    def rows(texts):
        return [partner("%d %s" % (n, text), contact=text, remark=text) for n, text in enumerate(texts)]
    write(os.path.join(FIXTURES, "suppliers_odd_text.xls"), PARTNER, rows(ODD_TEXTS[:-1] + [LONGEST_READ]))
    write(os.path.join(FIXTURES, "suppliers_5000_characters.xls"), PARTNER, [partner("灯" * 5000)])
    write(os.path.join(FIXTURES, "suppliers_10000_characters.xls"), PARTNER, rows(ODD_TEXTS[-1:]))
    # The long text on another sheet: the strings of Sheet1 cannot be trusted either.
    book = xlwt.Workbook(encoding="utf-8")
    book.add_sheet("说明").write(0, 0, "灯" * 5000)
    sheet = book.add_sheet("Sheet1")
    for c, heading in enumerate(PARTNER):
        sheet.write(0, c, heading)
    sheet.write(1, 0, "光明灯饰")
    book.save(os.path.join(FIXTURES, "suppliers_long_text_elsewhere.xls"))


# The crash driver imports this workbook again and again: before each import it
# writes a new seven-digit number over every "QQQQQQQ" (plain one-byte text in
# the file), so each import adds new products.
CRASH_MARK = "QQQQQQQ"


def crash_workbook():
    write(os.path.join(CRASH, "import_products.xls"), PRODUCT, [
        ["灯具", "CI%sA" % CRASH_MARK, "Crash lamp %s A" % CRASH_MARK, "个", 10, 15, 18, 3, 10, None, None, None,
         "导入", None],
        ["灯具", "CI%sB" % CRASH_MARK, "Crash lamp %s B" % CRASH_MARK, "盏", 2.5, 4, 5, 12.5, 2.25, None, None, None,
         None, "备注"],
        ["灯具", "CI%sC" % CRASH_MARK, "Crash lamp %s C" % CRASH_MARK, "套", 100, 150, 180, 0, 99.99, None, None,
         None, None, None],
    ])


def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    for name, headings in TEMPLATE_FILES:
        write(os.path.join(TEMPLATES, name), headings)
    fixtures()
    odd_text_workbook()
    crash_workbook()
    return 0


if __name__ == "__main__":
    sys.exit(main())
