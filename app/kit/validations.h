#pragma once

#include <QString>

// Allow-list input filters: every typed or pasted character that does not match
// the filter's pattern is dropped.
namespace validations {

enum class Filter {
    mobilrNumberAllow,      // "[0-9]", mobile numbers
    dotSpecialSymbolsallow, // "[a-zA-Z0-9. ]", passwords
};

QString pattern(Filter filter);
QString apply(Filter filter, const QString& text);

} // namespace validations
