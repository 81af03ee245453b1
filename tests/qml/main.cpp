// Runs the QML test cases against the real module, with every folder the
// program writes to below a temporary directory.
#include "myapp.h"
#include "platform/paths.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQuickTest>

void qml_register_types_Qor();

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        paths::setRoot(m_root.path());
        qml_register_types_Qor();
        MyApp::registerProviders("Qor");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
    }

private:
    QTemporaryDir m_root;
};

QUICK_TEST_MAIN_WITH_SETUP(qor, Setup)

#include "main.moc"
