#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

// The threads that answer requests. A job never waits for a thread: when none is free a new one
// starts, up to `maxThreads`, so a slow request (a body sent slowly, a reply read slowly, a
// delay injected by a test) holds only its own thread. Threads beyond the few kept warm end
// after a while without work.
class Workers
{
public:
    explicit Workers(size_t maxThreads);
    ~Workers(); // stop()
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void run(std::function<void()> job);
    // Lets the jobs taken so far finish, then ends every thread.
    void stop();

private:
    void work(std::list<std::thread>::iterator self);
    void joinRetired();

    const size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::list<std::thread> threads_;
    std::vector<std::list<std::thread>::iterator> retired_;
    size_t idle_ = 0;
    bool stopping_ = false;
};
