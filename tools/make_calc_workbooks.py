#!/usr/bin/python3
"""Writes the import test workbooks that must come from a real spreadsheet
program: formula cells with the results the program stored for them, number
cells as the program keeps them, sheets named loosely, and a workbook with
more shared strings than 65,536.

Each workbook is written as a flat OpenDocument spreadsheet (.fods) and saved
as an Excel 97-2003 workbook by LibreOffice, which calculates every formula
and stores its result beside it. Run from the checkout root:
    apt-get install libreoffice-calc
    /usr/bin/python3 tools/make_calc_workbooks.py
The generated files are committed, so building and testing need neither.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "masterdata", "import")

PARTNER = ["名称", "联系人", "联系电话", "传真号码", "联系地址", "邮政编码", "开户银行", "银行帐号", "备注"]
EMPLOYEE = ["姓名", "性别", "职务", "部门", "联系电话", "住址", "基本工资", "身份证编号", "备注"]
PRODUCT = ["类别", "编码", "商品名称", "单位", "采购单价", "批发单价", "零售单价", "库存数量", "库存单价",
           "库存金额", "数量提成", "金额提成", "商品描述", "备注"]


class F(str):
    """A formula in OpenFormula syntax, e.g. F('[.E2]*1.2')."""


class Zeros(int):
    """A whole number shown with six digits at least (format 000000)."""


def cell(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, F):
        return "<table:table-cell table:formula=%s/>" % quoteattr("of:=" + value)
    if isinstance(value, Zeros):
        return '<table:table-cell table:style-name="zeros" office:value-type="float" office:value="%d"/>' % value
    if isinstance(value, str):
        return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)
    # Numbers as typed: the program keeps what a double holds of them.
    return '<table:table-cell office:value-type="float" office:value="%s"/>' % value


def table(name, rows):
    out = ["<table:table table:name=%s>" % quoteattr(name)]
    for row in rows:
        out.append("<table:table-row>" + "".join(cell(v) for v in row) + "</table:table-row>")
    out.append("</table:table>")
    return "\n".join(out)


def save(name, sheets):
    """`sheets`: (sheet name, rows) in order; saved as FIXTURES/name."""
    body = "\n".join(table(n, rows) for n, rows in sheets)
    document = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
        'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
        'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" '
        'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
        'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
        'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">\n'
        '<office:automatic-styles><number:number-style style:name="six"><number:number number:decimal-places="0" '
        'number:min-decimal-places="0" number:min-integer-digits="6"/></number:number-style>'
        '<style:style style:name="zeros" style:family="table-cell" style:data-style-name="six"/>'
        "</office:automatic-styles>\n"
        "<office:body><office:spreadsheet>\n%s\n</office:spreadsheet></office:body></office:document>\n" % body)
    work = tempfile.mkdtemp()
    try:
        source = os.path.join(work, os.path.splitext(name)[0] + ".fods")
        with open(source, "w", encoding="utf-8") as f:
            f.write(document)
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                        "--convert-to", "xls", "--outdir", work, source], check=True, stdout=subprocess.DEVNULL)
        shutil.move(os.path.join(work, name), os.path.join(FIXTURES, name))
    finally:
        shutil.rmtree(work)


def partner(name, phone=None, account=None, remark=None, contact=None, postcode=None):
    return [name, contact, phone, None, None, postcode, None, account, remark]


def employee(name, sex="男", salary=None, identity=None, phone=None, remark=None):
    return [name, sex, None, None, phone, None, salary, identity, remark]


def main():
    os.makedirs(FIXTURES, exist_ok=True)
    # Prices worked out from the purchase price, a name and a code made by formulas.
    save("products_formulas.xls", [("Sheet1", [PRODUCT,
        ["吊灯", "DD01", F('"水晶"&"吊灯"'), "盏", 100, F("[.E2]*1.2"), F("[.E2]*1.5"), 2, F("[.E2]"),
         None, None, None, None, None],
        ["吸顶灯", F("1000+23"), "圆形吸顶灯", "个", 35.5, F("ROUND([.E3]*1.2;1)"), F("[.E3]*2"), 10,
         F("[.E3]-0.5"), None, None, None, F('"新款"&""'), None],
    ])])
    save("employees_formulas.xls", [("Sheet1", [EMPLOYEE,
        employee(F('"张"&"三"'), salary=F("1000*3"), phone=F('"0760-"&"2233"')),
        employee("李四", sex=F('IF(1>0;"女";"男")'), salary=F("SUM(1234.5;0.07)"), identity="110101199001011234",
                 remark=F("DATE(2024;2;29)")),
    ])])
    # Row 3's salary is an error the sheet shows as #DIV/0!.
    save("employees_formula_error.xls", [("Sheet1", [EMPLOYEE,
        employee("王五", salary=1000),
        employee("赵六", salary=F("1000/0")),
    ])])
    # Number cells in text columns holding digits the sheet does not show.
    save("employees_18_digit_id.xls", [("Sheet1", [EMPLOYEE,
        employee("王五", identity="440101199001011234"),
        employee("孙七", identity=110101199001011234),
    ])])
    save("suppliers_19_digit_account.xls", [("Sheet1", [PARTNER,
        partner("光明灯饰", phone=13800138000, account=6222021234567890123),
    ])])
    # Number cells in text columns the sheet shows whole: 15 digits, and a
    # postcode with its leading zero from the format 000000.
    save("suppliers_numbers_shown.xls", [("Sheet1", [PARTNER,
        partner("光明灯饰", phone=13800138000, account=622202123456789, postcode=Zeros(12345)),
        partner("欧普照明", phone=F("13800138000+1"), postcode=Zeros(528400)),
    ])])
    save("suppliers_formula_tenths.xls", [("Sheet1", [PARTNER,
        partner("光明灯饰", remark=F("0.1+0.2")),
    ])])
    # Sheet1 named in other case, and with a blank after it.
    save("suppliers_sheet1_lower.xls", [("说明", [["填写说明"]]), ("sheet1", [PARTNER, partner("光明灯饰")])])
    save("suppliers_sheet1_blank.xls", [("Sheet1 ", [PARTNER, partner("欧普照明")])])
    # More than 65,536 shared strings before Sheet1's, and a 6,000-character
    # text on each sheet; Sheet1 shares the last string of the other sheet.
    notes = [["n%05d" % (r * 200 + c) for c in range(200)] for r in range(330)]
    notes[0][0] = "灯" * 6000
    save("suppliers_many_strings.xls", [("说明", notes), ("Sheet1", [PARTNER,
        partner("光明灯饰", remark="长" * 6000),
        partner("欧普照明", contact="n65999"),
    ])])
    return 0


if __name__ == "__main__":
    sys.exit(main())
