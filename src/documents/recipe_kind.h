#pragma once

#include <QString>
#include <QStringList>

// What tells assembly (组装) from split (拆零): the recipe table, which way
// the stock moves and the wording. One dialog and one use case serve both.
struct RecipeKind {
    QString windowName;          // "Fzu1", "Fchai1"
    QString recipeTable;         // "zu", "chai"
    // The whole's stock rises by the quantity (assembly) or falls (split);
    // the parts move the other way by coefficient x quantity.
    bool wholeRises = true;

    QString caption;             // "商品组装/打包"
    QString wholeGroup;          // "步骤一：选择组装而成的整件"
    QString partGroup;           // "步骤二：选择组装所需的零件"
    QString quantityName;        // objectName "zzsl" / "cfsl"
    QString quantityLabel;       // "组装数量"
    QStringList quantityNotes;
    QString coefficientName;     // "zzxs" / "cfxs"
    QString coefficientLabel;    // "组装系数"
    QStringList coefficientNotes;
    QString workingTitle;        // grid title of `sl`: "组装所需数量"
    QString confirmCaption;      // "确定组装"

    QString noWholeMessage;          // "组装而成的整件不可为空！"
    QString zeroQuantityMessage;     // "组装数量不可为零！"
    QString noPartMessage;           // "组装所需的零件不可为空！"
    QString zeroCoefficientMessage;  // "组装系数不可为零！"
    QString pricesHiddenMessage;     // the stock list's refusal: "库存价格未显示，不可组装！"
    QString wholeGoneMessage;        // the whole was deleted after it was chosen
    QString zeroWorkingMessage;      // a part's working quantity is 0; %1 the part's name

    static const RecipeKind &assembly();
    static const RecipeKind &split();
};
