#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QSettings;

// The one configuration of a run, read at start from (in rising priority) the
// built-in defaults, the system's settings files (qor/qor.ini in each folder
// of XDG_CONFIG_DIRS, the first one found deciding), the per-user settings
// file, QOR_* environment variables and the command line.
class Config : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT)
    Q_PROPERTY(QString downloadUrl READ downloadUrl CONSTANT)
    Q_PROPERTY(QString versionName READ packageVersionName CONSTANT)
    Q_PROPERTY(int versionCode READ versionCode CONSTANT)
public:
    struct Option
    {
        const char* name;  // command-line option, settings key after the group
        const char* group; // settings group
        const char* env;   // environment variable
        const char* valueName;
        const char* help;
        const char* defaultValue;
        // Read only by the development aids: refused on the command line (and
        // left out of the help) when the program has none.
        bool devAid = false;
    };
    static const QList<Option>& options();

    // Outcome of reading the command line before the window exists.
    struct Preflight
    {
        int exitCode = -1; // -1: go on and start; otherwise exit with this code
        QString output;    // what to print (help, version or the error)
    };
    static Preflight preflight(const QStringList& args);

    // The arguments as they may be logged: the values of options that hold a
    // secret (the client key, a user record with its token) become "***", in
    // either form ("--client-key KEY" and "--client-key=KEY"), and so does the
    // user part of any address ("http://***@host").
    static QStringList maskedArguments(const QStringList& args);

    static Config* instance();
    static Config* create(QQmlEngine*, QJSEngine*);

    // Reads every source; `env` and the settings files are passed in so that
    // tests control them. `files`: the per-user file first, then the system's
    // (settings::openSystem()); the first that holds a value decides.
    void load(const QStringList& args, const QHash<QString, QString>& env, const QList<QSettings*>& files);
    void load(const QStringList& args, const QHash<QString, QString>& env, QSettings* settings)
    {
        load(args, env, settings ? QList<QSettings*>{settings} : QList<QSettings*>{});
    }
    void loadFromProcess(const QStringList& args);

    QString value(const QString& name) const { return m_values.value(name); }

    QString baseUrl() const { return value(QStringLiteral("base-url")); }
    QString clientKey() const { return value(QStringLiteral("client-key")); }
    QString downloadUrl() const { return value(QStringLiteral("download-url")); }
    QString timeServer() const { return value(QStringLiteral("time-server")); }
    int connectTimeoutMs() const { return value(QStringLiteral("connect-timeout")).toInt(); }
    int receiveTimeoutMs() const { return value(QStringLiteral("receive-timeout")).toInt(); }
    // A value that is not a positive number keeps the built-in limit: a typo
    // must not lift it.
    qint64 maxReplyBytes() const;
    QString streamLookupEndpoint() const { return value(QStringLiteral("stream-lookup-endpoint")); }
    QString profile() const { return value(QStringLiteral("profile")); }
    QStringList arguments() const { return m_arguments; }

    static QString versionName() { return QStringLiteral(QOR_VERSION_NAME); }
    static int versionCode() { return QOR_VERSION_CODE; }
    static QString versionText() { return versionName() + QLatin1Char('+') + QString::number(versionCode()); }
    // The version name the drawer shows. On Windows it comes from the program's
    // version block, which the program hands over as the application's version
    // ("1.0.18+19"); elsewhere it is the build's.
    static QString packageVersionName();

private:
    QHash<QString, QString> m_values;
    QStringList m_arguments;

private:
    // Created only through instance(): QML must use the same object.
    Config() = default;
};
