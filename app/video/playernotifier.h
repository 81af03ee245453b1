#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the controls are hidden; shared by the player view, its control set
// and the full-screen page. Each player view makes a fresh one.
class PlayerNotifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hideStuff READ hideStuff WRITE setHideStuff NOTIFY hideStuffChanged)
public:
    using QObject::QObject;

    bool hideStuff() const { return m_hideStuff; }
    void setHideStuff(bool hide)
    {
        m_hideStuff = hide;
        emit hideStuffChanged();
    }

signals:
    void hideStuffChanged();

private:
    bool m_hideStuff = true;
};
