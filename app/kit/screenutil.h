#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Sizes of the narrow layout are design units of a 360 x 690 design, scaled by the
// window width; font sizes follow the same ratio. Wide screens use fixed pixels.
class ScreenUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)
    Q_PROPERTY(qreal scale READ scale NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    // The height of the on-screen keyboard, 0 when none shows; sheets rise above
    // it. (QML's own Qt.inputMethod is an untyped object to the QML tooling.)
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
public:
    static constexpr qreal designWidth = 360;
    static constexpr qreal designHeight = 690;
    // Windows wider than this get the wide layout; exactly this width is narrow.
    static constexpr qreal wideBreakpoint = 680;

    static ScreenUtil* instance();
    static ScreenUtil* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static bool isWide(qreal width) { return width > wideBreakpoint; }

    qreal windowWidth() const { return m_width; }
    qreal windowHeight() const { return m_height; }
    void setWindowWidth(qreal width);
    void setWindowHeight(qreal height);
    qreal scale() const { return m_width / designWidth; }
    bool wide() const { return isWide(m_width); }
    qreal keyboardHeight() const;

signals:
    void changed();
    void keyboardHeightChanged();

private:
    qreal m_width = designWidth;
    qreal m_height = designHeight;

private:
    // Created only through instance(): QML must use the same object.
    ScreenUtil();
};
