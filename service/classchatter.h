#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

struct Service;

// Teachers who talk in their live classes on their own: every period, the
// teacher of each class that is live now posts the next of a few lines to its
// chat, so a demo's chat fills while it is watched.
class ClassChatter
{
public:
    ClassChatter(Service& service, int periodSeconds);
    ~ClassChatter(); // stops and waits for the thread
    ClassChatter(const ClassChatter&) = delete;
    ClassChatter& operator=(const ClassChatter&) = delete;

    // One round: a message in every live class that has a teacher. Answers how many were posted.
    static int postRound(Service& service, int round);

private:
    void run(int periodSeconds);

    Service& service_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
