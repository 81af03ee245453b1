#include "api/repeatedarray.h"

QByteArray RepeatedArray::textToRead(const QByteArray& body)
{
    const json::ArrayText* previous = shown && *shown ? &**shown : nullptr;
    array = json::locateArray(body, path, previous);
    m_against.clear();
    if (!array || array->repeated == 0)
        return body;
    m_against = previous->text;
    return json::withoutRepeated(*array);
}

bool RepeatedArray::repeatsFrom(const std::optional<json::ArrayText>& shownNow) const
{
    return repeated() > 0 && shownNow && shownNow->text.constData() == m_against.constData()
        && shownNow->text.size() == m_against.size();
}
