/*
 * Builds a plain text report of version, system, Qt, processor and recent log lines, and puts it
 * on the clipboard. The navigator asks offeredWith whether a message gets the copy action, and
 * copyDebugInfo confirms through the navigator in turn. That confirmation has the type info, so it
 * does not offer another copy.
 */
#include "kit/debuginfo.h"

#include "core/config.h"
#include "core/logfile.h"
#include "kit/navigator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QSysInfo>

DebugInfo* DebugInfo::instance()
{
    static auto* info = new DebugInfo();
    return info;
}

DebugInfo* DebugInfo::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString DebugInfo::debugInfo() const
{
    QStringList lines = {
        QStringLiteral("Version: ") + Config::versionText(),
        QStringLiteral("OS: %1 (%2 %3)")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()),
        QStringLiteral("Qt: %1 (%2)").arg(QLatin1String(qVersion()), QGuiApplication::platformName()),
        QStringLiteral("CPU: ") + QSysInfo::currentCpuArchitecture(),
    };
    if (!LogFile::installed()) {
        lines << QStringLiteral("Log: none");
    } else {
        const QStringList log = LogFile::recentLines(kLogLines);
        // The heading counts the lines that came back: with 12 of them it says 12, not kLogLines.
        lines << QStringLiteral("Log (last %1 lines):").arg(log.size());
        lines << log;
    }
    return lines.join(QLatin1Char('\n'));
}

void DebugInfo::copyDebugInfo() const
{
    QGuiApplication::clipboard()->setText(debugInfo());
    Navigator::instance()->showErrorMessage(copiedMessage(), 2, SnackbarType::info);
}

bool DebugInfo::offeredWith(const QString& message, SnackbarType::Value type)
{
    // The text must match exactly, and the same words shown as info do not qualify.
    return type == SnackbarType::error && message == QLatin1String("Something went wrong.");
}
