#pragma once

#include "video/playbackcontroller.h"
#include "video/playernotifier.h"
#include "video/videosourceprovider.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The rules of a control set: when the controls show and hide, what a click,
// a skip, mute, full screen, the sheets and the seek bar do. The QML control
// sets only draw this state and forward the pointer to it.
class PlayerControls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlaybackController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(PlayerNotifier* notifier READ notifier WRITE setNotifier NOTIFY controllerChanged)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY controllerChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY changed)
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool showError READ showError NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY changed)
    // The position's properties have a signal of their own: the engine reports
    // the position many times a second, and nothing else needs redrawing then.
    Q_PROPERTY(double progress READ progress NOTIFY positionChanged)
    Q_PROPERTY(double speed READ speed NOTIFY changed)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY positionChanged)
    Q_PROPERTY(int skipSeconds READ skipSeconds NOTIFY controllerChanged)
    Q_PROPERTY(QVariantList speeds READ speeds CONSTANT)
    // Takes the quality chosen in the quality sheet.
    Q_PROPERTY(VideoSourceProvider* sourceProvider MEMBER m_sourceProvider NOTIFY controllerChanged REQUIRED)
public:
    enum Style { MaterialDesktop, Material, IosStyle };
    Q_ENUM(Style)

    explicit PlayerControls(QObject* parent = nullptr);
    ~PlayerControls() override;

    PlaybackController* controller() const { return m_controller; }
    void setController(PlaybackController* controller);
    PlayerNotifier* notifier() const { return m_notifier; }
    void setNotifier(PlayerNotifier* notifier);
    Style style() const { return m_style; }
    void setStyle(Style style);

    bool hidden() const { return m_notifier ? m_notifier->hideStuff() : true; }
    bool initialized() const { return m_value.initialized; }
    bool playing() const { return m_value.playing; }
    bool buffering() const { return m_buffering; }
    bool finished() const { return m_value.finished(); }
    bool showError() const;
    bool muted() const { return m_value.volume <= 0; }
    bool dragging() const { return m_dragging; }
    bool fullScreen() const { return m_controller && m_controller->fullScreen(); }
    double progress() const;
    double speed() const { return m_value.speed; }
    double aspectRatio() const { return m_value.aspectRatio(); }
    QString positionText() const;
    QString durationText() const;
    QString remainingText() const;
    int skipSeconds() const { return m_style == IosStyle ? 15 : 10; }
    QVariantList speeds() const;
    double chosenSpeed() const { return m_chosenSpeed; }
    double speedAfterSkip() const;
    int hideAfterMs() const;

    // The control set of a platform (Qt.platform.os): the desktop set on Linux,
    // macOS and Windows, the Material set on Android and Fuchsia, the iOS set on iOS.
    static Style styleForPlatform(const QString& os);
    // "0.25", "0.5", "1.0", "2.0": the shortest form with at least one decimal.
    static QString speedText(double speed);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void cancelAndRestartTimer();
    Q_INVOKABLE void centerClicked();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void skipBack();
    Q_INVOKABLE void skipForward();
    Q_INVOKABLE void mute();
    Q_INVOKABLE void fullScreenPressed();
    Q_INVOKABLE void sheetOpened();
    Q_INVOKABLE void optionsClosed();
    Q_INVOKABLE void speedChosen(double speed);
    Q_INVOKABLE void speedSheetClosed();
    Q_INVOKABLE void qualityChosen(int row); // a row of the sources list
    // The player's keys, as desktop players have them (Space and K, the
    // arrows, J and L, M, F, Escape, "<" and ">"); true when `key` was one.
    Q_INVOKABLE bool keyPressed(int key, const QString& text);
    Q_INVOKABLE void barPressed(double fraction);
    Q_INVOKABLE void barDragStarted();
    Q_INVOKABLE void barDragUpdated(double fraction);
    Q_INVOKABLE void barDragEnded();

signals:
    void changed();
    void positionChanged();
    void controllerChanged();

private:
    SourceController* source() const { return m_controller ? m_controller->source() : nullptr; }
    void takeValue();
    void notifyAll(); // changed() and positionChanged()
    void setHidden(bool hidden);
    void startHideTimer();
    void skipBy(qint64 deltaMs);

    QPointer<PlaybackController> m_controller;
    QPointer<PlayerNotifier> m_notifier;
    VideoSourceProvider* m_sourceProvider = nullptr;
    Style m_style = MaterialDesktop;
    bool m_started = false;
    SourceValue m_value;
    bool m_buffering = false;
    bool m_displayTapped = false;
    bool m_dragging = false;
    bool m_wasPlayingBeforeDrag = false;
    std::optional<double> m_dragFraction;
    std::optional<double> m_rememberedVolume;
    double m_chosenSpeed = 1.0;
    QTimer m_hideTimer;
    QTimer m_startTimer;
    QTimer m_fullScreenTimer;
    QTimer m_speedTimer;
};
