#include "platform/thread.h"

#include <utility>

#include "platform/log.h"

void CLMutex::InitializeTestMutex() {
  mutex_ = {};
  InitializeCriticalSection(&mutex_);
  held_ = false;
  exists_ = true;
}

void CLMutex::destroyMutex() {
  if (!std::exchange(exists_, false)) return;
  if (held_) unlock();
  pthread_mutex_destroy(&mutex_);
}

void CLMutex::lock() {
  pthread_mutex_lock(&mutex_);
  held_ = true;
}

void CLMutex::unlock() {
  held_ = false;
  pthread_mutex_unlock(&mutex_);
}

CLMutexLock::CLMutexLock(CLMutex* mutex) : mutex_(mutex) {
  if (mutex_) mutex_->lock();
}

void CLMutexLock::CLMutexUnlock() {
  if (mutex_) std::exchange(mutex_, nullptr)->unlock();
}

CEventFlag::~CEventFlag() {
  if (const int error = pthread_cond_destroy(&condition_)) {
    err_printf("pthread_cond_destroy::Failure:%d\n", error);
  }
}

void CEventFlag::signal() {
  pthread_mutex_lock(&mutex_);
  signalled_ = true;
  const int error = pthread_cond_signal(&condition_);
  pthread_mutex_unlock(&mutex_);
  if (error) err_printf("pthread_cond_signal::Failure:%d\n", error);
}

void CEventFlag::wait() {
  pthread_mutex_lock(&mutex_);
  int error = 0;
  while (!signalled_ && !error) error = pthread_cond_wait(&condition_, &mutex_);
  if (!error) signalled_ = false;
  pthread_mutex_unlock(&mutex_);
  if (error) err_printf("pthread_cond_wait::Failure:%d\n", error);
}

CThread::CThread(Function function, void* argument) {
  const int error = pthread_create(&handle_, nullptr, function, argument);
  if (error) err_printf("pthread_create::Failure:%d\n", error);
  joinable_ = !error;
}

void CThread::join() {
  if (std::exchange(joinable_, false)) pthread_join(handle_, nullptr);
}

void CThread::exit() {
  if (std::exchange(joinable_, false)) pthread_detach(handle_);
}

void InitializeCriticalSection(pthread_mutex_t* section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(section, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(pthread_mutex_t* section) { pthread_mutex_lock(section); }
void LeaveCriticalSection(pthread_mutex_t* section) { pthread_mutex_unlock(section); }
void DeleteCriticalSection(pthread_mutex_t* section) { pthread_mutex_destroy(section); }
