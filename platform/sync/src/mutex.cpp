// Mutexes as robust, recursive pthread mutexes: allocated when unnamed, in a named object's shared
// memory (process-shared) when named. The kernel marks a robust mutex whose owner thread ended,
// which is what WAIT_ABANDONED reports.
//
// A locked robust mutex is linked into its owner thread's robust list, so its memory is kept when
// the mutex goes while a live thread of this process still owns it.
#include "platform/mutex.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "named_object.h"
#include "platform/winerror.h"

namespace platform {
namespace {

constexpr uint32_t kMutexMagic = 0x5845544D;  // "MTEX"

// The bytes of a named mutex.
struct SharedMutex {
  uint32_t magic;
  pthread_mutex_t mutex;
};

void init_mutex(pthread_mutex_t* mutex, bool process_shared) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  if (process_shared) pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutex_init(mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

int lock_within(pthread_mutex_t* mutex, uint32_t timeout_ms) {
  if (timeout_ms == INFINITE) return pthread_mutex_lock(mutex);
  if (timeout_ms == 0) return pthread_mutex_trylock(mutex);
  struct timespec deadline = {};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += static_cast<time_t>(timeout_ms / 1000);
  deadline.tv_nsec += static_cast<long>(timeout_ms % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  return pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline);
}

bool owned_by_live_thread_here(const pthread_mutex_t* mutex) {
  pid_t owner = mutex->__data.__owner;
  return owner > 0 && ::syscall(SYS_tgkill, ::getpid(), owner, 0) == 0;
}

// Where the memory of mutexes that went while owned stays.
struct Kept {
  std::mutex lock;
  std::vector<std::shared_ptr<detail::SharedObject>> objects;
  std::vector<pthread_mutex_t*> unnamed;
};
Kept& kept() {
  static Kept* kept = new Kept;  // outlives every thread's robust list
  return *kept;
}

}  // namespace

Mutex::Mutex(bool initial_owner) : mutex_(new pthread_mutex_t) {
  init_mutex(mutex_, false);
  if (initial_owner) pthread_mutex_lock(mutex_);
}

Mutex::Mutex(std::shared_ptr<detail::SharedObject> object, pthread_mutex_t* mutex)
    : object_(std::move(object)), mutex_(mutex) {}

Mutex::~Mutex() {
  if (owned_by_live_thread_here(mutex_)) {
    std::lock_guard<std::mutex> guard(kept().lock);
    if (object_) {
      kept().objects.push_back(std::move(object_));
    } else {
      kept().unnamed.push_back(mutex_);
    }
    return;
  }
  if (!object_) {
    pthread_mutex_destroy(mutex_);
    delete mutex_;
  }
}

std::unique_ptr<Mutex> Mutex::open_shared(std::string_view name, bool create, bool initial_owner, long* error) {
  auto object = detail::SharedObject::open("mutex", name, sizeof(SharedMutex), create, error, [&](void* bytes) {
    auto* shared = static_cast<SharedMutex*>(bytes);
    init_mutex(&shared->mutex, true);
    shared->magic = kMutexMagic;
    // Taken before any other process can see it.
    if (initial_owner) pthread_mutex_lock(&shared->mutex);
  });
  if (!object) return nullptr;
  auto* shared = static_cast<SharedMutex*>(object->data());
  if (object->size() < sizeof(SharedMutex) || shared->magic != kMutexMagic) {
    *error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  return std::unique_ptr<Mutex>(new Mutex(std::move(object), &shared->mutex));
}

std::unique_ptr<Mutex> Mutex::create_named(std::string_view name, bool initial_owner, long* error) {
  return open_shared(name, true, initial_owner, error);
}

std::unique_ptr<Mutex> Mutex::open_named(std::string_view name, long* error) {
  auto mutex = open_shared(name, false, false, error);
  if (mutex) *error = ERROR_SUCCESS;
  return mutex;
}

uint32_t Mutex::wait(uint32_t timeout_ms) {
  switch (lock_within(mutex_, timeout_ms)) {
    case 0: return WAIT_OBJECT_0;
    case EOWNERDEAD: pthread_mutex_consistent(mutex_); return WAIT_ABANDONED;
    case EBUSY:
    case ETIMEDOUT: return WAIT_TIMEOUT;
    default: return WAIT_FAILED;
  }
}

bool Mutex::release() { return pthread_mutex_unlock(mutex_) == 0; }

}  // namespace platform
