#pragma once
// The application's version and build, and the one-line version text of the sidebar and settings.

#include <QString>

struct AppInfo
{
    static inline const QString marketingVersion = QStringLiteral("2025.1");
    static inline const QString buildNumber = QStringLiteral("1");

    static QString fullVersionString()
    {
        return QStringLiteral("Verze ") + marketingVersion + QStringLiteral(" (build ") + buildNumber
               + QStringLiteral(")");
    }
};
