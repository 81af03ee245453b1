// Runs the QML test cases against the real module, with every folder the
// program writes to below a temporary directory.
#include "core/paths.h"
#include "root/myapp.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <cstdio>

void qml_register_types_Qor();

QStringList g_scriptErrors;

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        paths::setRoot(m_root.path());
        qml_register_types_Qor();
        MyApp::registerProviders();
        // As at start: the root connects the request layer to the screens.
        MyApp::instance();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // A QML call to an operation that does not exist, or a name that does
        // not resolve, only warns at run time; here it fails the run.
        connect(engine, &QQmlEngine::warnings, this, [](const QList<QQmlError>& warnings) {
            static const QRegularExpression error(QStringLiteral("TypeError|ReferenceError"));
            for (const QQmlError& warning : warnings) {
                if (error.match(warning.description()).hasMatch())
                    g_scriptErrors << warning.toString();
            }
        });
    }

private:
    QTemporaryDir m_root;
};

int main(int argc, char** argv)
{
    Setup setup;
    const int failed = quick_test_main_with_setup(argc, argv, "qor", nullptr, &setup);
    if (!g_scriptErrors.isEmpty()) {
        std::fprintf(stderr, "FAIL: %lld script error(s) in QML:\n%s\n", qlonglong(g_scriptErrors.size()),
                     qPrintable(g_scriptErrors.join(QLatin1Char('\n'))));
        return failed ? failed : 1;
    }
    return failed;
}

#include "main.moc"
