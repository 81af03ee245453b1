#pragma once

#include "kit/providerbase.h"

// Doubts, their replies and the subjects and topics of the ask form, with the
// values the ask form and the reply composer are editing.
class DoubtsProvider : public ProviderBase
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString commentText READ commentText WRITE setCommentText NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY changed)
    Q_PROPERTY(int filter READ filter NOTIFY changed)
    Q_PROPERTY(int savedTab READ savedTab NOTIFY changed)
    Q_PROPERTY(bool composerVisible READ composerVisible NOTIFY changed)
    Q_PROPERTY(bool playIconShown READ playIconShown NOTIFY changed)
    Q_PROPERTY(bool startButtonVisible READ startButtonVisible NOTIFY changed)
public:
    using ProviderBase::ProviderBase;

    QString message() const { return m_message; }
    QString commentText() const { return m_commentText; }
    void setCommentText(const QString& text)
    {
        m_commentText = text;
        emit changed();
    }
    QString replyText() const { return m_replyText; }
    void setReplyText(const QString& text)
    {
        m_replyText = text;
        emit changed();
    }
    int filter() const { return m_filter; }     // 0 unresolved, 1 resolved
    int savedTab() const { return m_savedTab; } // 0 "My Doubt", 1 "Ask Doubt"
    void setSavedTab(int tab)
    {
        m_savedTab = tab;
        emit changed();
    }
    bool composerVisible() const { return m_composerVisible; }
    bool playIconShown() const { return m_playIconShown; }
    bool startButtonVisible() const { return m_startButtonVisible; }

private:
    QString m_message;
    QString m_commentText;
    QString m_replyText;
    int m_filter = 0;
    int m_savedTab = 0;
    bool m_composerVisible = true;
    bool m_playIconShown = false;
    bool m_startButtonVisible = false;
};
