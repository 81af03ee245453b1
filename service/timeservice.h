#pragma once

#include <QString>

#include <atomic>
#include <thread>

// The service's clock over SNTP (RFC 4330, server mode) on a UDP socket, so the client's time
// check can run against the service without the internet. A thread of its own answers, so a
// busy HTTP side never delays a time stamp.
class TimeService
{
public:
    TimeService();
    ~TimeService();
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    // Binds; port 0 picks a free one. Answers the bound port, or -1.
    int bind(const QString& host, int port);
    void start();
    void stop(); // safe from any thread; waits for the answering thread

private:
    // The reply to one datagram; empty for anything that is not a client request.
    static QByteArray answer(const QByteArray& request, qint64 receivedUs, qint64 transmitUs);
    void run();

    int socket_ = -1;
    int wake_ = -1; // an eventfd that becomes readable on stop
    std::thread thread_;
};
