#pragma once

#include <QString>
#include <QUrl>

// Who makes the program and how to reach them, as the about and contact
// dialogs and the help menu show it. The addresses are placeholders on the
// reserved example.com domain until the program has a home of its own.
namespace MakerDetails {
inline const QString ProgramName = QStringLiteral("进销存软件raved");
inline const QString Edition = QStringLiteral("灯饰行业版");
inline const QString Version = QStringLiteral("V2014");
inline const QString WebPage = QStringLiteral("https://example.com/jxc");
inline const QString Email = QStringLiteral("support@example.com");

inline QUrl webPageUrl() { return QUrl(WebPage); }
} // namespace MakerDetails
