#pragma once

#include <pthread.h>

#include <cstddef>

namespace quillory::testing {

// While it lives, a thread started without attributes of its own (std::thread's) asks for a stack no system
// gives, so its start throws std::system_error. Threads already running go on.
class NoNewThreads {
public:
    NoNewThreads()
    {
        pthread_getattr_default_np(&m_former);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, std::size_t(1) << 46);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~NoNewThreads()
    {
        pthread_setattr_default_np(&m_former);
        pthread_attr_destroy(&m_former);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

private:
    pthread_attr_t m_former;
};

}  // namespace quillory::testing
