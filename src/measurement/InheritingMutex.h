#pragma once

#include <pthread.h>

namespace redox
{

// A mutex whose holder runs at the priority of the most urgent thread
// waiting for it. The acquisition thread shares a few short critical
// sections with the window's thread; with a plain mutex, a window thread
// that other programs kept off the core while it held the lock would hold up
// the real-time thread for as long (milliseconds on a busy PC).
class InheritingMutex
{
  public:
    InheritingMutex()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
        pthread_mutex_init(&mutex_, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    ~InheritingMutex() { pthread_mutex_destroy(&mutex_); }
    InheritingMutex(const InheritingMutex &) = delete;
    InheritingMutex &operator=(const InheritingMutex &) = delete;

    void lock() { pthread_mutex_lock(&mutex_); }
    void unlock() { pthread_mutex_unlock(&mutex_); }

  private:
    pthread_mutex_t mutex_;
};

} // namespace redox
