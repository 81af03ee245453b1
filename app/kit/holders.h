#pragma once

// The state holders QML meets are the root's own. Each holder declares itself
// to QML where it is defined (QML_ELEMENT and QML_SINGLETON, so qmllint and
// the QML tooling know it, its properties and its operations), and its
// create() hands QML the instance the root made:
//
//     class LibraryProvider : public ErrorProviderBase
//     {
//         Q_OBJECT
//         QML_ELEMENT
//         QML_SINGLETON
//     public:
//         static LibraryProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<LibraryProvider>(); }
//
// The root, which sits above every feature, says at start where its holders
// are (setLookup); nothing here knows the root.
#include <QJSEngine>
#include <QMetaObject>
#include <QObject>

class QQmlEngine;

namespace holders {

using Lookup = QObject* (*)(const QMetaObject* type);

// Set once by the root, before QML asks for a holder.
void setLookup(Lookup lookup);
QObject* find(const QMetaObject* type);

template <class T> T* create()
{
    auto* holder = static_cast<T*>(find(&T::staticMetaObject));
    // QML meets the holder and never takes it over.
    QJSEngine::setObjectOwnership(holder, QJSEngine::CppOwnership);
    return holder;
}

} // namespace holders
