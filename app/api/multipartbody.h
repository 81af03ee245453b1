#pragma once

#include <QIODevice>
#include <QList>

class QFile;

// A multipart/form-data body: text parts from memory, files streamed from disk
// as they are sent. A body that may not be sent twice refuses to be rewound, so
// the network layer cannot send it again on its own (see ApiClient).
class MultipartBody : public QIODevice
{
    Q_OBJECT
public:
    explicit MultipartBody(QObject* parent = nullptr);

    void setRewindable(bool rewindable) { m_rewindable = rewindable; }

    QByteArray boundary() const { return m_boundary; }
    QByteArray contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

    // `disposition` is the whole Content-Disposition value.
    void addText(const QByteArray& disposition, const QByteArray& value);
    // Takes the open file, which is read as the body is sent.
    void addFile(const QByteArray& disposition, QFile* file);
    // Closes the body: no part may be added after it. Opens the device for reading.
    void finish();

    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Segment
    {
        QByteArray bytes;
        QFile* file = nullptr;
        qint64 size() const;
    };
    void append(Segment segment);

    QByteArray m_boundary;
    QList<Segment> m_segments;
    qsizetype m_current = 0; // segment being read
    qint64 m_offset = 0;     // read position inside it
    qint64 m_size = 0;
    bool m_rewindable = true;
};
