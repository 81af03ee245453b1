// The player's keys.
#include "video/playercontrols.h"

#include <cmath>

namespace {

constexpr qint64 seekStepMs = 10'000;
constexpr double volumeStep = 0.1;

} // namespace

bool PlayerControls::keyPressed(int key, const QString& text)
{
    // "<" and ">" are Shift with the comma and full-stop keys on most
    // layouts: the text says which was meant.
    if (text == QLatin1String("<") || text == QLatin1String(">")) {
        const QList<double> speeds = PlayerSettings::playbackSpeeds();
        const qsizetype at = speeds.indexOf(speed());
        const qsizetype to = at < 0 ? speeds.indexOf(1.0) : at + (text == QLatin1String(">") ? 1 : -1);
        if (to >= 0 && to < speeds.size())
            speedChosen(speeds.at(to));
        return true;
    }
    SourceController* s = source();
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_K:
        playPause();
        return true;
    case Qt::Key_Left:
    case Qt::Key_J:
        skipBy(-seekStepMs);
        return true;
    case Qt::Key_Right:
    case Qt::Key_L:
        skipBy(seekStepMs);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (s) {
            const double step = key == Qt::Key_Up ? volumeStep : -volumeStep;
            // Rounded to the step, so that ten steps down is silence.
            s->setVolume(qBound(0.0, std::round((s->value().volume + step) * 10) / 10, 1.0));
            cancelAndRestartTimer();
        }
        return true;
    case Qt::Key_M:
        mute();
        return true;
    case Qt::Key_F:
        fullScreenPressed();
        return true;
    case Qt::Key_Escape:
        if (!fullScreen())
            return false;
        m_controller->exitFullScreen();
        return true;
    default:
        return false;
    }
}
