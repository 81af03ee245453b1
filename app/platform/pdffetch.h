#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The copy of a PDF that the native viewer page shows: fetched into a fresh
// folder of its own in the run's private scratch folder (so two pages never
// share a file), owner-only, and removed with the page. Only a complete 2xx reply that is a PDF counts; anything else
// ends with an error text and may be tried again.
class PdfFetch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString path READ path NOTIFY changed)
    Q_PROPERTY(QString fileUrl READ fileUrl NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The page's PDF document. QtPdf renders pages on a worker thread that
    // still reads the document for a moment after the view is gone, so the
    // document outlives the page by a few seconds instead of going with it.
    Q_PROPERTY(QObject* document READ document WRITE setDocument NOTIFY changed)
public:
    explicit PdfFetch(QObject* parent = nullptr) : QObject(parent) {}
    ~PdfFetch() override;

    QCoro::Task<> fetchTask();
    Q_INVOKABLE void fetch() { fetchTask(); }
    // The PDF view reports in: whatever it says, the progress circle goes.
    Q_INVOKABLE void viewReported();

    QString address() const { return m_address; }
    void setAddress(const QString& address);
    bool loading() const { return m_loading; }
    QString path() const { return m_path; }
    QString fileUrl() const;
    QString error() const { return m_error; }
    QObject* document() const { return m_document; }
    void setDocument(QObject* document);

    static bool looksLikePdf(const QString& path);

signals:
    void changed();

private:
    QString m_address;
    bool m_loading = true;
    QString m_path;
    QString m_error;
    std::unique_ptr<QTemporaryDir> m_folder;
    QPointer<QObject> m_document;
    int m_generation = 0;
};
