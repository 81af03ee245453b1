#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The signed-in session: its token, the "token" field of every feature request
// (empty when nobody is signed in), and the one way to end it. The application
// root makes the one Session and hands it to whoever needs the token.
class Session : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    // Where the pages go when the session ends: the session-out dialog removes
    // every page and opens the login; a sign-out pops back to the first page and
    // replaces it with the login.
    enum class Exit { removeAllPages, backToFirstPage };

    explicit Session(QObject* parent = nullptr) : QObject(parent) {}

    QString token() const { return m_token; }
    void setToken(const QString& token) { m_token = token; }

    // Back to the login screen as a signed-out user: the pages go, the stored
    // record goes, the token goes and then the current user (`ended`). Other
    // holders keep their data; each reloads when its page opens again.
    void signOut(Exit exit);

    // The service no longer knows the token: the session-out dialog asks the user
    // to sign in again. Several requests can be refused at once (the home sends
    // three); the dialog opens once, not once per request.
    void expire();

signals:
    void ended();

private:
    QString m_token;
    int m_expiryDialogId = 0;
};
