#pragma once

#include <QString>

struct AppContext;
class MainWindow;

namespace HelpDocuments {
// The two help documents, shipped in the program's folder.
inline const QString Manual = QStringLiteral("进销存操作说明书.html");
inline const QString Questions = QStringLiteral("进销存功能问答.txt");
} // namespace HelpDocuments

// The help menu: calculators, help documents, the web page, the about and
// contact dialogs, and 显示业务导航图 with the navigation chart it shows.
void wireHelpMenus(MainWindow &main, AppContext &context);
