#include "platform/filenames.h"

namespace filenames {

QString fromAddress(const QString& address, const QString& fallback)
{
    // A query or fragment is not part of the file's name (and may hold "/").
    QString path = address;
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        if (const qsizetype at = path.indexOf(mark); at >= 0)
            path.truncate(at);
    }
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Windows reads a back-slash as a separator, and ':' names a drive or stream.
    QString cleaned;
    for (const QChar c : std::as_const(name)) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            cleaned += QLatin1Char('_');
        else
            cleaned += c;
    }
    cleaned.replace(QStringLiteral(".."), QStringLiteral("_"));
    // A leading dot would hide the file, and "." alone is the folder itself.
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty() || cleaned.count(QLatin1Char('_')) == cleaned.size())
        return fallback;
    return cleaned;
}

} // namespace filenames
