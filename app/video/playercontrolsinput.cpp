// The seek bar, the sheets and the texts of the control sets.
#include "video/playercontrols.h"

#include "kit/textutils.h"
#include "video/videosourceprovider.h"

#include <chrono>

namespace {

QString timeText(qint64 ms)
{
    // Negative times read as zero, so remainingText() stays at zero when the position runs past
    // the duration.
    return textutils::formatDuration(std::chrono::milliseconds(qMax<qint64>(0, ms)));
}

} // namespace

PlayerControls::Style PlayerControls::styleForPlatform(const QString& os)
{
    if (os == QLatin1String("android") || os == QLatin1String("fuchsia"))
        return Material;
    if (os == QLatin1String("ios"))
        return IosStyle;
    return MaterialDesktop;
}

bool PlayerControls::showError() const
{
    // Without a controller the stricter standard rule applies: a bare error flag is not enough.
    const bool needsText = !m_controller || m_controller->settings().errorNeedsDescription;
    return needsText ? !m_value.errorDescription.isEmpty() : m_value.hasError;
}

double PlayerControls::progress() const
{
    // During a drag the bar follows the pointer, not the source's position; before the first
    // movement there is no fraction yet.
    if (m_dragging && m_dragFraction)
        return *m_dragFraction;
    // An unknown duration is 0 and must not become a divisor.
    if (m_value.duration <= 0)
        return 0;
    return qBound(0.0, double(m_value.position) / m_value.duration, 1.0);
}

QString PlayerControls::positionText() const
{
    return timeText(m_value.position);
}

QString PlayerControls::durationText() const
{
    return timeText(m_value.duration);
}

QString PlayerControls::remainingText() const
{
    return QLatin1Char('-') + timeText(m_value.duration - m_value.position);
}

QVariantList PlayerControls::speeds() const
{
    QVariantList out;
    for (const double s : PlayerSettings::playbackSpeeds())
        out.append(s);
    return out;
}

QString PlayerControls::speedText(double speed)
{
    // The 'g' format drops trailing zeros: 1.25 stays "1.25", while 1.0 comes out as "1" and gets
    // its ".0" back below.
    QString text = QString::number(speed, 'g', 6);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

void PlayerControls::sheetOpened()
{
    m_hideTimer.stop();
}

void PlayerControls::optionsClosed()
{
    // A paused video keeps its controls up, as after playPause().
    if (SourceController* s = source(); s && s->value().playing)
        startHideTimer();
}

void PlayerControls::speedChosen(double speed)
{
    SourceController* s = source();
    if (!s || !PlayerSettings::playbackSpeeds().contains(speed))
        return;
    // Must match the condition in speedAfterSkip(). Where it holds, a chosen 1.5 survives a skip;
    // elsewhere 1.5 lasts until the next skip sets 1.0.
    if (m_style == IosStyle || (m_controller && m_controller->settings().keepChosenSpeedAfterSkip))
        m_chosenSpeed = speed;
    s->setPlaybackSpeed(speed);
}

void PlayerControls::speedSheetClosed()
{
    optionsClosed();
}

void PlayerControls::qualityChosen(int row)
{
    if (m_sourceProvider)
        m_sourceProvider->setQualityAt(row);
}

void PlayerControls::barPressed(double fraction)
{
    SourceController* s = source();
    if (!s || !s->value().initialized)
        return;
    // A press at 0.25 of a 120000 ms video seeks to 30000.
    s->seekTo(qint64(qBound(0.0, fraction, 1.0) * s->value().duration));
}

void PlayerControls::barDragStarted()
{
    SourceController* s = source();
    if (!s || !s->value().initialized)
        return;
    // Noted before the pause, so that barDragEnded() resumes only what was playing.
    m_wasPlayingBeforeDrag = s->value().playing;
    if (m_wasPlayingBeforeDrag)
        s->pause();
    m_dragging = true;
    m_hideTimer.stop();
    notifyAll();
}

void PlayerControls::barDragUpdated(double fraction)
{
    // Ignores moves of a drag that barDragStarted() refused because the source was not open.
    if (!m_dragging)
        return;
    m_dragFraction = qBound(0.0, fraction, 1.0);
    notifyAll();
}

void PlayerControls::barDragEnded()
{
    SourceController* s = source();
    if (!m_dragging || !s)
        return;
    if (m_wasPlayingBeforeDrag)
        s->play();
    // A press without movement left no fraction, so it does not seek.
    if (m_dragFraction)
        s->seekTo(qint64(*m_dragFraction * s->value().duration));
    // Cleared so that the next drag does not begin at this one's place.
    m_dragFraction.reset();
    m_dragging = false;
    startHideTimer();
    notifyAll();
}
