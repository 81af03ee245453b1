#pragma once

#include "video/playersettings.h"
#include "video/sourcecontroller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Wraps one source with the settings of a build and the full-screen state. It
// does not own the source: the page that made both releases them.
class PlaybackController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the playing pages")
    Q_PROPERTY(SourceController* source READ source CONSTANT)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool desktopBuild READ desktopBuild CONSTANT)
    Q_PROPERTY(QString speedEntryTitle READ speedEntryTitle CONSTANT)
    // The page shows its progress circle until the source is open.
    Q_PROPERTY(bool sourceInitialized READ sourceInitialized NOTIFY sourceChanged)
public:
    PlaybackController(SourceController* source, PlayerSettings settings, QObject* parent = nullptr);

    SourceController* source() const { return m_source; }
    const PlayerSettings& settings() const { return m_settings; }
    bool fullScreen() const { return m_fullScreen; }
    bool desktopBuild() const { return m_settings.build == PlayerSettings::Build::desktop; }
    QString speedEntryTitle() const { return m_settings.speedEntryTitle; }
    bool sourceInitialized() const { return m_source && m_source->value().initialized; }

    // Plays at once, initialising the source first when it is not yet. False
    // when the source cannot be opened.
    QCoro::Task<bool> start();

    Q_INVOKABLE void enterFullScreen();
    Q_INVOKABLE void exitFullScreen();
    Q_INVOKABLE void toggleFullScreen();

signals:
    void fullScreenChanged();
    void sourceChanged();

private:
    void setFullScreen(bool on);

    QPointer<SourceController> m_source;
    PlayerSettings m_settings;
    bool m_fullScreen = false;
};
