#pragma once

#include <QList>
#include <QString>

// The fixed settings of the player component's two builds: the desktop build
// (hosted videos and live classes) and the standard build (files and lessons).
struct PlayerSettings
{
    enum class Build { desktop, standard };

    Build build = Build::standard;
    bool looping = false;
    int hideAfterMs = 3000;
    // After a 10-second skip: back to the speed chosen in the speed sheet
    // (desktop) or to 1.0 (standard).
    bool keepChosenSpeedAfterSkip = false;
    QString speedEntryTitle = QStringLiteral("Playback speed");
    // The desktop build shows an error as soon as the source reports one; the
    // standard build only when it comes with a description.
    bool errorNeedsDescription = true;

    // Shared by both builds.
    static constexpr int kShowAfterStartMs = 200;
    static constexpr int kSpeedAfterSkipMs = 1000;
    static const QList<double>& playbackSpeeds(); // 0.25 to 2.0 in quarters

    static PlayerSettings desktop();
    static PlayerSettings standard();
};
