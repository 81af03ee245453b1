#pragma once

#include "core/enums.h"
#include "kit/holders.h"
#include "kit/providerbase.h"
#include "kit/recordmodel.h"
#include "live/liveclassres.h"
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <optional>

class Session;

// The live classes of the last load (live, upcoming or completed: each list
// page loads its own kind when it opens); the error is the service's message.
class LiveClassesProvider : public ErrorProviderBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // QML meets the root's holder (see kit/holders.h).
    static LiveClassesProvider* create(QQmlEngine*, QJSEngine*) { return holders::create<LiveClassesProvider>(); }

private:
    Q_PROPERTY(RecordModelBase* liveClasses READ liveClasses CONSTANT)
public:
    explicit LiveClassesProvider(Session* session, QObject* parent = nullptr);

    // `status` is the kind's name as the service takes it: "Live", "Upcoming", "Completed".
    QCoro::Task<> getCourseDetailsTask(QString status);
    Q_INVOKABLE void getCourseDetails(const QString& status) { getCourseDetailsTask(status); }
    // The status text of a ClassType: its name, capitalised.
    Q_INVOKABLE static QString statusText(int classType);
    // Whether tapping a class of that kind opens a player: an upcoming class
    // has nothing to play yet.
    Q_INVOKABLE static bool opensPlayer(int classType) { return classType != ClassType::upcoming; }

    const std::optional<QList<LiveClassRes>>& liveClassList() const { return m_classes; }
    RecordModel<LiveClassRes>* liveClasses() { return &m_model; }

protected:
    bool hasContent() const override { return m_classes && !m_classes->isEmpty(); }

private:
    Session* m_session; // the token of every request
    std::optional<QList<LiveClassRes>> m_classes;
    RecordModel<LiveClassRes> m_model;
};
