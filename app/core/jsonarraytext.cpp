#include "core/jsonarraytext.h"

#include <cstring>

namespace json {

namespace {

// The first byte at or after `at` that is not JSON white space.
const char* pastSpace(const char* at, const char* end)
{
    while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
        ++at;
    return at;
}

// Walks a text built like JSON without making values: strings are skipped by
// their quotes and escapes, containers by their brackets, and numbers and
// words up to the next separator. What a value means is the parser's business.
class Walker
{
public:
    Walker(const QByteArray& text, const QByteArrayList& path, const ArrayText* previous)
        : m_begin(text.constData()),
          m_at(m_begin),
          m_end(m_begin + text.size()),
          m_path(path),
          m_previous(previous && !previous->elements.isEmpty() ? previous : nullptr)
    {
        m_array.text = text;
    }

    std::optional<ArrayText> run()
    {
        space();
        if (m_at == m_end || *m_at != '{' || !container(0, 0))
            return std::nullopt;
        space();
        if (m_at != m_end || !m_found)
            return std::nullopt;
        return std::move(m_array);
    }

private:
    static constexpr int kDeepest = 512;

    void space() { m_at = pastSpace(m_at, m_end); }

    // At the opening quote; leaves after the closing one.
    bool string()
    {
        ++m_at;
        while (true) {
            // Most strings hold no escape: the closing quote is the next one.
            const auto* quote = static_cast<const char*>(std::memchr(m_at, '"', size_t(m_end - m_at)));
            if (!quote)
                return false;
            const auto* escape = static_cast<const char*>(std::memchr(m_at, '\\', size_t(quote - m_at)));
            if (!escape) {
                m_at = quote + 1;
                return true;
            }
            if (m_end - escape < 2)
                return false;
            m_at = escape + 2; // the escape and the character it escapes
        }
    }

    // A value at `depth`. `onPath` is how many keys of the path lead to it.
    bool value(int depth, qsizetype onPath)
    {
        space();
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '"':
            return string();
        case '{':
        case '[':
            return container(depth, onPath);
        case ',':
        case ':':
        case ']':
        case '}':
            return false;
        default: {
            const char* start = m_at;
            while (m_at != m_end && !std::strchr(",]} \n\r\t", *m_at))
                ++m_at;
            return m_at != start;
        }
        }
    }

    // At the opening bracket. A container reached by the first `onPath` keys
    // of the path: the whole path leads to the array wanted.
    bool container(int depth, qsizetype onPath)
    {
        if (depth > kDeepest)
            return false;
        const bool object = *m_at == '{';
        const char close = object ? '}' : ']';
        const bool wanted = !object && onPath == m_path.size();
        if (wanted) {
            if (m_found)
                return false;
            m_found = true;
        }
        bool pathKeySeen = false;
        ++m_at;
        space();
        if (m_at != m_end && *m_at == close) {
            ++m_at;
            return true;
        }
        for (bool first = true;; first = false) {
            if (first && wanted && m_previous && repeat()) {
                // The repeated elements are behind; the walk goes on after them.
            } else if (!member(object, wanted, depth, onPath, pathKeySeen)) {
                return false;
            }
            space();
            if (m_at == m_end || (*m_at != ',' && *m_at != close))
                return false;
            if (*m_at == close) {
                ++m_at;
                return true;
            }
            ++m_at;
        }
    }

    // One member of a container: a key and its value in an object, a value in
    // an array.
    bool member(bool object, bool wanted, int depth, qsizetype onPath, bool& pathKeySeen)
    {
        qsizetype next = -1; // how many path keys lead to the member's value
        if (object) {
            space();
            if (m_at == m_end || *m_at != '"')
                return false;
            const char* key = m_at + 1;
            if (!string())
                return false;
            if (onPath >= 0 && onPath < m_path.size()
                && QByteArrayView(key, m_at - 1 - key) == QByteArrayView(m_path.at(onPath))) {
                if (pathKeySeen)
                    return false; // which one a parser keeps is its own choice
                pathKeySeen = true;
                next = onPath + 1;
            }
            space();
            if (m_at == m_end || *m_at != ':')
                return false;
            ++m_at;
        }
        space();
        const qsizetype begin = m_at - m_begin;
        if (!value(depth + 1, next))
            return false;
        if (wanted)
            m_array.elements.append({begin, m_at - m_begin});
        return true;
    }

    // At the first element of the wanted array: whether the previous text's
    // elements from some start to its end stand here, byte for byte. If so,
    // their ranges are taken over and the walk goes on after them.
    bool repeat()
    {
        const ArrayText& previous = *m_previous;
        const qsizetype count = previous.elements.size();
        const qsizetype here = m_at - m_begin;
        const auto bytes = [&](qsizetype first, qsizetype last) {
            const qsizetype begin = previous.elements.at(first).first;
            return QByteArrayView(previous.text.constData() + begin, previous.elements.at(last).second - begin);
        };
        const QByteArrayView rest(m_at, m_end - m_at);
        for (qsizetype dropped = 0; dropped < count; ++dropped) {
            // The first element alone rules out almost every start cheaply.
            if (!rest.startsWith(bytes(dropped, dropped)))
                continue;
            const QByteArrayView repeated = bytes(dropped, count - 1);
            if (!rest.startsWith(repeated))
                continue;
            // The last one must end there too (not be the start of a longer number).
            const char* after = pastSpace(m_at + repeated.size(), m_end);
            if (after == m_end || (*after != ',' && *after != ']'))
                continue;
            const qsizetype shift = here - previous.elements.at(dropped).first;
            for (qsizetype i = dropped; i < count; ++i)
                m_array.elements.append(
                    {previous.elements.at(i).first + shift, previous.elements.at(i).second + shift});
            m_array.dropped = dropped;
            m_array.repeated = count - dropped;
            m_at += repeated.size();
            return true;
        }
        return false;
    }

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    const QByteArrayList& m_path;
    const ArrayText* m_previous;
    bool m_found = false;
    ArrayText m_array;
};

} // namespace

std::optional<ArrayText> locateArray(const QByteArray& text, const QByteArrayList& path, const ArrayText* previous)
{
    return Walker(text, path, previous).run();
}

QByteArray withoutRepeated(const ArrayText& array)
{
    Q_ASSERT(array.repeated > 0 && array.repeated <= array.elements.size());
    // Cut from the first repeated element up to the first new one (the
    // separator goes with the repeat), or up to the array's end.
    const qsizetype cutBegin = array.elements.first().first;
    const qsizetype cutEnd = array.repeated < array.elements.size() ? array.elements.at(array.repeated).first
                                                                    : array.elements.at(array.repeated - 1).second;
    QByteArray rest;
    rest.reserve(array.text.size() - (cutEnd - cutBegin));
    rest.append(array.text.constData(), cutBegin);
    rest.append(array.text.constData() + cutEnd, array.text.size() - cutEnd);
    return rest;
}

} // namespace json
