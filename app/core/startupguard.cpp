/*
 * Runs start-up checks in order and counts those that pass before the first failure. A step
 * reports failure by returning a text or by throwing a std::exception, and run treats both alike.
 * engineSteps supplies the media and SQL checks as such steps.
 */
#include "core/startupguard.h"

#include "core/logcategories.h"

#include <QMediaPlayer>
#include <QSqlDatabase>
#include <QSqlError>

namespace startupguard {

int run(const QList<Step>& steps)
{
    int done = 0;
    for (const Step& step : steps) {
        std::optional<QString> error;
        try {
            error = step.run();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (error) {
            qCDebug(lcStart).noquote() << step.name << "failed:" << *error;
            return done;
        }
        ++done;
    }
    return done;
}

QList<Step> engineSteps()
{
    return {
        {"media engine",
         []() -> std::optional<QString> {
             QMediaPlayer player;
             if (!player.isAvailable())
                 return QStringLiteral("the media engine is not available");
             return std::nullopt;
         }},
        {"SQL engine",
         []() -> std::optional<QString> {
             // A connection name of its own leaves the default connection alone.
             const QString name = QStringLiteral("qor-startup-probe");
             std::optional<QString> error;
             {
                 // The inner scope destroys the handle before removeDatabase, which expects no
                 // handle to be using the connection; the error text outlives it.
                 QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                 db.setDatabaseName(QStringLiteral(":memory:"));
                 if (!db.open())
                     error = db.lastError().text();
                 db.close();
             }
             QSqlDatabase::removeDatabase(name);
             return error;
         }},
    };
}

} // namespace startupguard
