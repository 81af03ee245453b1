/*
 * Supplies the shared speed list and both presets: standard() is the struct's defaults untouched,
 * while desktop() overrides each field, so changing a default affects only the standard build.
 */
#include "video/playersettings.h"

const QList<double>& PlayerSettings::playbackSpeeds()
{
    static const QList<double> speeds = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
    return speeds;
}

PlayerSettings PlayerSettings::desktop()
{
    PlayerSettings s;
    s.build = Build::desktop;
    s.looping = true;
    s.hideAfterMs = 2500;
    s.keepChosenSpeedAfterSkip = true;
    s.speedEntryTitle = QStringLiteral("Playback Speed");
    s.errorNeedsDescription = false;
    return s;
}

PlayerSettings PlayerSettings::standard()
{
    return PlayerSettings{};
}
