/*
 * Builds the about and contact pages as data, and lays out any Page as a fixed-size dialog: the
 * program's icon at the top left, beside a bold heading and the page's lines, with one default
 * button below it that accepts. Both pages end with the same web page and email lines.
 */
#include "info_dialog.h"

#include "form_parts.h"
#include "maker_details.h"
#include "navigation_chart.h"
#include "toolbar_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList contactLines()
{
    return {QStringLiteral("网站：") + MakerDetails::WebPage,
            QStringLiteral("电子邮件：") + MakerDetails::Email};
}

} // namespace

InfoDialog::Page InfoDialog::about()
{
    // An empty string in the lines is drawn as a gap, not a label: here it parts the program's
    // description from the contact lines.
    return {QStringLiteral("Fgy1"), QStringLiteral("关于本软件"), MakerDetails::ProgramName,
            QStringList{MakerDetails::Edition + QStringLiteral("　本地单机版"),
                        QStringLiteral("版本：") + MakerDetails::Version + QStringLiteral("（")
                            + NavigationChart::Build + QStringLiteral("）"),
                        QStringLiteral("适用于一家店铺的采购、销售、库存与往来账目管理。"), QString()}
                + contactLines(),
            QStringLiteral("确定")};
}

InfoDialog::Page InfoDialog::contact()
{
    return {QStringLiteral("Fzhuce1"), QStringLiteral("联系本软件"), QStringLiteral("联系我们"),
            QStringList{QStringLiteral("使用中遇到问题，或需要升级与服务，"),
                        QStringLiteral("请通过以下方式与我们联系："), QString()}
                + contactLines(),
            QStringLiteral("关闭")};
}

InfoDialog::InfoDialog(const Page &page, QWidget *parent) : QDialog(parent)
{
    setObjectName(page.objectName);
    setWindowTitle(page.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *lamp = new QLabel(this);
    lamp->setObjectName(QStringLiteral("Image1"));
    // The icon is drawn at 64 by 64 pixels and kept at the top, beside the text.
    lamp->setPixmap(ToolbarIcons::appIcon().pixmap(64, 64));
    lamp->setAlignment(Qt::AlignTop);

    auto *heading = new QLabel(page.heading, this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont big = heading->font();
    big.setPixelSize(18);
    big.setBold(true);
    heading->setFont(big);

    auto *text = new QVBoxLayout;
    text->setSpacing(6);
    text->addWidget(heading);
    text->addSpacing(4);
    for (const QString &line : page.lines) {
        // An empty line becomes 6 pixels of extra space on top of the layout's own 6 between
        // widgets.
        if (line.isEmpty()) {
            text->addSpacing(6);
            continue;
        }
        auto *label = new QLabel(line, this);
        // Selectable, so the web address and email can be copied.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->addWidget(label);
    }

    auto *top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(lamp, 0, Qt::AlignTop);
    // A stretch of 1 gives the text any extra width, while the icon keeps its own.
    top->addLayout(text, 1);

    QPushButton *button = FormParts::button(this, QStringLiteral("BitBtn1"), page.button);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(FormParts::buttonRow({button}));
    // The size is fixed to the size hint once every line is in, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}
