#include "api/multipartbody.h"

#include <QFile>
#include <QRandomGenerator>

MultipartBody::MultipartBody(QObject* parent) : QIODevice(parent)
{
    // A fresh random boundary per body: 32 hex digits cannot turn up in a part
    // by chance, and the service can tell a resent body from a new one by it.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    m_boundary = "qor-" + QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

qint64 MultipartBody::Segment::size() const
{
    return file ? file->size() : bytes.size();
}

void MultipartBody::append(Segment segment)
{
    m_size += segment.size();
    m_segments.append(std::move(segment));
}

void MultipartBody::addText(const QByteArray& disposition, const QByteArray& value)
{
    append({"--" + m_boundary + "\r\nContent-Disposition: " + disposition + "\r\n\r\n" + value + "\r\n"});
}

void MultipartBody::addFile(const QByteArray& disposition, QFile* file)
{
    file->setParent(this);
    append({"--" + m_boundary + "\r\nContent-Disposition: " + disposition
            + "\r\nContent-Type: application/octet-stream\r\n\r\n"});
    append({{}, file});
    append({"\r\n"});
}

void MultipartBody::finish()
{
    append({"--" + m_boundary + "--\r\n"});
    open(QIODevice::ReadOnly);
}

qint64 MultipartBody::readData(char* data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize && m_current < m_segments.size()) {
        Segment& segment = m_segments[m_current];
        qint64 got = 0;
        if (segment.file) {
            if (m_offset == 0 && segment.file->pos() != 0 && !segment.file->seek(0))
                return -1; // rewound for a second sending
            got = segment.file->read(data + done, maxSize - done);
            if (got < 0)
                return -1; // the file went away under us: the request fails
        } else {
            got = qMin(maxSize - done, qint64(segment.bytes.size()) - m_offset);
            memcpy(data + done, segment.bytes.constData() + m_offset, size_t(got));
        }
        m_offset += got;
        done += got;
        if (m_offset >= segment.size()) {
            ++m_current;
            m_offset = 0;
        } else if (got == 0) {
            return -1; // a file shorter than it said it was
        }
    }
    return done;
}

bool MultipartBody::seek(qint64 pos)
{
    if (pos < 0 || pos > m_size || (!m_rewindable && pos != this->pos()))
        return false;
    qint64 start = 0;
    m_current = 0;
    while (m_current < m_segments.size() && start + m_segments[m_current].size() <= pos)
        start += m_segments[m_current++].size();
    m_offset = pos - start;
    if (m_current < m_segments.size() && m_segments[m_current].file && !m_segments[m_current].file->seek(m_offset))
        return false;
    return QIODevice::seek(pos);
}
