/*
 * Fetches a PDF into a temporary folder and publishes the outcome through the properties, with one
 * changed() signal for all of them. fetchTask() clears the last result, awaits the download,
 * checks the file's first bytes and then sets either m_path or m_error. The document handed to
 * setDocument() is kept apart from this object, so it can live on after the destructor.
 */
#include "platform/pdffetch.h"

#include "api/filedownload.h"
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

const QString kFailed = QStringLiteral("The PDF could not be loaded.");
const QString kNotPdf = QStringLiteral("This file is not a PDF.");

} // namespace

PdfFetch::~PdfFetch()
{
    // The document is the timer's context, so nothing fires if it is destroyed within the three
    // seconds.
    if (m_document)
        QTimer::singleShot(3000, m_document.data(), &QObject::deleteLater);
}

void PdfFetch::setDocument(QObject* document)
{
    if (document == m_document)
        return;
    // The QML engine may no longer collect the document, and the application as parent deletes it
    // at exit if the timer has not.
    if (document) {
        QJSEngine::setObjectOwnership(document, QJSEngine::CppOwnership);
        document->setParent(QCoreApplication::instance());
    }
    m_document = document;
    emit changed();
}

void PdfFetch::setAddress(const QString& address)
{
    if (address == m_address)
        return;
    m_address = address;
    emit changed();
}

QString PdfFetch::fileUrl() const
{
    return m_path.isEmpty() ? QString() : QUrl::fromLocalFile(m_path).toString();
}

bool PdfFetch::looksLikePdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

void PdfFetch::viewReported()
{
    if (!m_loading)
        return;
    m_loading = false;
    emit changed();
}

QCoro::Task<> PdfFetch::fetchTask()
{
    // A later fetch raises m_generation, so an older one that resumes finds its number outdated
    // and leaves the state alone.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    m_path.clear();
    // A retry's folder takes the place of the last one, which goes with its file.
    const QString scratch = paths::temp();
    m_folder.reset();
    if (!scratch.isEmpty())
        m_folder = std::make_unique<QTemporaryDir>(QDir(scratch).filePath(QStringLiteral("pdf-XXXXXX")));
    emit changed();

    // The page may close while the file is on its way.
    const QPointer<PdfFetch> self(this);
    QString target;
    FileDownload::Result result = FileDownload::Result::failed;
    // Without a usable folder the result stays failed and nothing is downloaded.
    if (m_folder && m_folder->isValid()) {
        target = m_folder->filePath(QStringLiteral("document.pdf"));
        FileDownload download;
        result = co_await download.run(QUrl(m_address), target);
    }
    // self comes first: m_generation may not be read once the object is gone.
    if (!self || generation != m_generation)
        co_return; // closed, or a later fetch has taken over
    if (result != FileDownload::Result::done) {
        m_error = kFailed;
    } else if (!looksLikePdf(target)) {
        QFile::remove(target);
        m_error = kNotPdf;
    } else {
        m_path = target;
    }
    m_loading = false;
    emit changed();
}
