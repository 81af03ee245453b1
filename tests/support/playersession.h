#pragma once

// For the player tests: a real qor-service with demo data, the configuration
// pointed at it (its player endpoint answers the stream lookup) and a signed-in
// student. Also makes short test clips with ffmpeg.
#include "api/apiclient.h"
#include "core/config.h"
#include "core/paths.h"
#include "root/myapp.h"
#include "session/userprovider.h"
#include "session/userres.h"
#include "support/qorservice.h"

#include <QCoroTask>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class PlayerSession
{
public:
    PlayerSession() : service({QStringLiteral("--seed"), QStringLiteral("demo"), QStringLiteral("--enable-faults")})
    {
        paths::setRoot(root.path());
        Config::instance()->load({QStringLiteral("--base-url"), service.baseUrl(), QStringLiteral("--client-key"),
                                  service.clientKey(), QStringLiteral("--stream-lookup-endpoint"),
                                  service.origin() + QStringLiteral("/youtubei/v1/player"),
                                  QStringLiteral("--receive-timeout"), QStringLiteral("15000")},
                                 {}, nullptr);
        ApiClient::instance()->configureClient();
    }

    // Signs the demo student in; false when the service refused.
    bool signIn()
    {
        const ApiResponse reply
            = QCoro::waitFor(apiRequest(Form{{QStringLiteral("mobile"), QStringLiteral("9876543210")},
                                             {QStringLiteral("password"), QStringLiteral("student123")},
                                             {QStringLiteral("device_id"), QString()}},
                                        QStringLiteral("/login"), false));
        if (!reply.status)
            return false;
        MyApp::instance()->provider<UserProvider>()->setUser(UserRes::fromJson(reply.data.toObject()));
        return true;
    }

    // A clip of `seconds` seconds with picture and sound; empty when ffmpeg failed.
    QString makeClip(const QString& name, int seconds = 3, const QString& size = QStringLiteral("320x180"))
    {
        const QString path = root.filePath(name);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i",
                      QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(size).arg(seconds), "-f", "lavfi",
                      "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-shortest", path});
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            return {};
        return path;
    }

    // Requests of an API path that reached the service, newest first.
    int requestCount(const QString& path) { return int(service.requests(path, 200).size()); }

    QTemporaryDir root;
    QorService service;
};
