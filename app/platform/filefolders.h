#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QSettings;

// Where the file dialogs open. The first time a picture is asked for, in the
// user's Pictures folder, a document in the Documents folder (the home folder
// when that is missing); afterwards in the folder of the last file chosen of
// that kind, which the settings file keeps for the next run. A kept folder
// that has gone since is forgotten for the first folder again.
class FileFolders : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind { Pictures, Documents };
    Q_ENUM(Kind)

    static FileFolders* create(QQmlEngine*, QJSEngine*);

    // The folder, as a file address, a dialog of that kind opens in.
    Q_INVOKABLE QUrl startFolder(int kind) const;
    // A file of that kind was chosen: its folder is where the next dialog opens.
    Q_INVOKABLE void remember(int kind, const QUrl& chosen);

    // The same on a given settings store, for the tests.
    static QString startFolder(Kind kind, QSettings& settings);
    static void remember(Kind kind, const QString& chosenFile, QSettings& settings);
    // The platform's folder for that kind when it is there, else the home folder.
    static QString firstFolder(Kind kind);

private:
    FileFolders() = default;
};
