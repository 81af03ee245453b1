/*
 * Filters text by testing one UTF-16 unit at a time against a single-character pattern, keeping
 * matches in order: "98-76 5" becomes "98765" under mobilrNumberAllow.
 */
#include "kit/validations.h"

#include <QRegularExpression>

namespace validations {

QString pattern(Filter filter)
{
    switch (filter) {
    case Filter::mobilrNumberAllow:
        return QStringLiteral("[0-9]");
    case Filter::dotSpecialSymbolsallow:
        return QStringLiteral("[a-zA-Z0-9. ]");
    }
    return {};
}

QString apply(Filter filter, const QString& text)
{
    // Both expressions are built once, on the first call, since compiling them for every input
    // would be wasteful.
    static const QRegularExpression digits(pattern(Filter::mobilrNumberAllow));
    static const QRegularExpression passwordChars(pattern(Filter::dotSpecialSymbolsallow));
    // Any filter but mobilrNumberAllow lands on passwordChars.
    const QRegularExpression& allowed = filter == Filter::mobilrNumberAllow ? digits : passwordChars;
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (allowed.match(QStringView(&c, 1)).hasMatch())
            kept.append(c);
    }
    return kept;
}

} // namespace validations
