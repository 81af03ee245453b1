/*
 * Decides which addresses the web view may load. A web address is returned unchanged if it names a
 * host; anything else must resolve through localPath() and allowedFile() to an existing file below
 * the documents folder. An empty result means no.
 */
#include "platform/pdfviewing.h"

#include "core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QUrl>

namespace {

// The local file named by a path or a file address, or the empty text.
QString localPath(const QString& address)
{
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (QDir::isAbsolutePath(address) && url.scheme().size() <= 1) // "C:" reads as a scheme
        return address;
    return {};
}

QString allowedFile(const QString& path)
{
    const QString documents = QFileInfo(paths::documents()).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath(); // links resolved; empty when missing
    // Both paths are canonical, so links and ".." cannot lead outside. The added slash keeps a
    // sibling such as "/docs2/a.pdf" from matching "/docs".
    if (documents.isEmpty() || file.isEmpty() || !file.startsWith(documents + QLatin1Char('/')))
        return {};
    return QUrl::fromLocalFile(file).toString();
}

} // namespace

PdfViewing* PdfViewing::create(QQmlEngine*, QJSEngine*)
{
    auto* viewing = new PdfViewing();
    QJSEngine::setObjectOwnership(viewing, QJSEngine::JavaScriptOwnership);
    return viewing;
}

QString PdfViewing::webViewAddress(const QString& address)
{
    if (address.isEmpty())
        return {};
    const QUrl url(address);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty() ? address : QString();
    const QString path = localPath(address);
    return path.isEmpty() ? QString() : allowedFile(path);
}

bool PdfViewing::isRefused(const QString& address)
{
    // An empty address also yields the empty text but is not a refusal, so it is told apart here.
    return !address.isEmpty() && webViewAddress(address).isEmpty();
}
