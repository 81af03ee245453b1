#pragma once

#include "core/jsonarraytext.h"

#include <QByteArray>
#include <QByteArrayList>
#include <optional>

// Reading a reply whose array mostly repeats the one on screen (a chat polled
// again, one message more each time): the request layer parses the reply
// without the repeated elements, and the holder adds only the new ones to
// what it shows. Each request has one of its own.
struct RepeatedArray
{
    RepeatedArray(QByteArrayList path, const std::optional<json::ArrayText>* shown)
        : path(std::move(path)), shown(shown)
    {}

    QByteArrayList path;                                   // object keys from the root to the array
    const std::optional<json::ArrayText>* shown = nullptr; // the array on screen, looked at when the reply arrives

    // After the reply was read: the reply's array, whole (for the next reply
    // to repeat), with what it repeats from the one on screen.
    std::optional<json::ArrayText> array;
    // The elements left out of the reply's data; 0: the data is whole.
    qsizetype repeated() const { return array ? array->repeated : 0; }

    // The text to parse for the reply's body.
    QByteArray textToRead(const QByteArray& body);
    // Whether the elements left out are the tail of `shownNow`: the screen has
    // not changed since the reply was read. Otherwise the data is whole, or
    // must be read again from `array`.
    bool repeatsFrom(const std::optional<json::ArrayText>& shownNow) const;

private:
    QByteArray m_against; // the text of the array the repeat was found in
};
