/*
 * Builds the two fixed RecipeKind values: assembly over table zu and split over table chai. Each
 * is a function-local static, filled once by an immediately invoked lambda and returned by
 * reference. RecipeStore keeps a pointer and StockAssembly a reference to it, and both stay valid
 * because the statics live until program exit.
 */
#include "recipe_kind.h"

const RecipeKind &RecipeKind::assembly()
{
    // A function-local static is initialised only on the first call, and thread-safely since
    // C++11; later calls return the same object.
    static const RecipeKind k = [] {
        RecipeKind k;
        k.windowName = QStringLiteral("Fzu1");
        k.recipeTable = QStringLiteral("zu");
        // Assembly raises the whole and lowers each part by its working quantity;
        // StockAssembly::run reads this one flag for both signs.
        k.wholeRises = true;
        k.caption = QStringLiteral("商品组装/打包");
        k.wholeGroup = QStringLiteral("步骤一：选择组装而成的整件");
        k.partGroup = QStringLiteral("步骤二：选择组装所需的零件");
        k.quantityName = QStringLiteral("zzsl");
        k.quantityLabel = QStringLiteral("组装数量");
        k.quantityNotes = {QStringLiteral("组装数量：打算组装多少个该整件"),
                           QStringLiteral("如：打算组装10个该整件，则组装数量为10")};
        k.coefficientName = QStringLiteral("zzxs");
        k.coefficientLabel = QStringLiteral("组装系数");
        k.coefficientNotes = {QStringLiteral("组装系数：组装成一整件需多少个该零件"),
                              QStringLiteral("如：组装成一整件需2个该零件，则组装系数为2")};
        k.workingTitle = QStringLiteral("组装所需数量");
        k.confirmCaption = QStringLiteral("确定组装");
        k.noWholeMessage = QStringLiteral("组装而成的整件不可为空！");
        k.zeroQuantityMessage = QStringLiteral("组装数量不可为零！");
        k.noPartMessage = QStringLiteral("组装所需的零件不可为空！");
        k.zeroCoefficientMessage = QStringLiteral("组装系数不可为零！");
        k.pricesHiddenMessage = QStringLiteral("库存价格未显示，不可组装！");
        k.wholeGoneMessage = QStringLiteral("整件已被删除，不可组装！请重新选择整件。");
        // StockAssembly::run fills %1 with the part's ppgg when that part's working quantity is
        // zero.
        k.zeroWorkingMessage = QStringLiteral("零件“%1”的组装所需数量为0，不可组装！请修改组装系数或组装数量。");
        return k;
    }();
    return k;
}

const RecipeKind &RecipeKind::split()
{
    static const RecipeKind k = [] {
        RecipeKind k;
        k.windowName = QStringLiteral("Fchai1");
        k.recipeTable = QStringLiteral("chai");
        // Split lowers the whole and raises the parts, the mirror of assembly.
        k.wholeRises = false;
        k.caption = QStringLiteral("商品拆分/拆包");
        k.wholeGroup = QStringLiteral("步骤一：选择拆分所需的整件");
        k.partGroup = QStringLiteral("步骤二：选择拆分而成的零件");
        // quantityName and coefficientName become the inputs' objectNames, so each kind's fields
        // carry distinct names.
        k.quantityName = QStringLiteral("cfsl");
        k.quantityLabel = QStringLiteral("拆分数量");
        k.quantityNotes = {QStringLiteral("拆分数量：打算拆分多少个该整件"),
                           QStringLiteral("如：打算拆分10个该整件，则拆分数量为10")};
        k.coefficientName = QStringLiteral("cfxs");
        k.coefficientLabel = QStringLiteral("拆分系数");
        k.coefficientNotes = {QStringLiteral("拆分系数：一整件可拆分成多少个该零件"),
                              QStringLiteral("如：一整件可拆分成2个该零件，则拆分系数为2")};
        k.workingTitle = QStringLiteral("拆分而成数量");
        k.confirmCaption = QStringLiteral("确定拆分");
        k.noWholeMessage = QStringLiteral("拆分所需的整件不可为空！");
        k.zeroQuantityMessage = QStringLiteral("拆分数量不可为零！");
        k.noPartMessage = QStringLiteral("拆分而成的零件不可为空！");
        k.zeroCoefficientMessage = QStringLiteral("拆分系数不可为零！");
        k.pricesHiddenMessage = QStringLiteral("库存价格未显示，不可拆零！");
        k.wholeGoneMessage = QStringLiteral("整件已被删除，不可拆分！请重新选择整件。");
        k.zeroWorkingMessage = QStringLiteral("零件“%1”的拆分而成数量为0，不可拆分！请修改拆分系数或拆分数量。");
        return k;
    }();
    return k;
}
