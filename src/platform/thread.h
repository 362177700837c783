// Threads, recursive mutexes and auto-reset events over POSIX threads.
#pragma once

#include <pthread.h>

#include <atomic>

/// A recursive mutex: its holder may lock it again, and each lock needs its unlock.
class CLMutex {
 public:
  CLMutex() { InitializeTestMutex(); }
  ~CLMutex() { destroyMutex(); }
  CLMutex(const CLMutex&) = delete;
  CLMutex& operator=(const CLMutex&) = delete;

  void InitializeTestMutex();
  /// Gives up one level of a hold, then destroys the mutex. A second call does nothing.
  void destroyMutex();

  void lock();
  void unlock();
  /// Set by every lock and cleared by every unlock: it does not count nesting.
  bool islock() const { return held_; }

 private:
  pthread_mutex_t mutex_;
  std::atomic<bool> held_ = false;
  bool exists_ = false;
};

/// Holds a mutex to the end of the scope. Given null, it holds nothing.
class CLMutexLock {
 public:
  CLMutexLock() = default;
  explicit CLMutexLock(CLMutex& mutex) : CLMutexLock(&mutex) {}
  explicit CLMutexLock(CLMutex* mutex);
  ~CLMutexLock() { CLMutexUnlock(); }
  CLMutexLock(const CLMutexLock&) = delete;
  CLMutexLock& operator=(const CLMutexLock&) = delete;

  /// Lets go before the scope ends.
  void CLMutexUnlock();

 private:
  CLMutex* mutex_ = nullptr;
};

/// An auto-reset event: any number of signals before a wait end that one wait.
class CEventFlag {
 public:
  /// The name only documents the event where it is made.
  explicit CEventFlag(const char* /*name*/ = nullptr) {}
  ~CEventFlag();
  CEventFlag(const CEventFlag&) = delete;
  CEventFlag& operator=(const CEventFlag&) = delete;

  void signal();
  void wait();
  /// Nothing is left to reset: the wait has consumed the signal.
  void reset() {}

 private:
  pthread_cond_t condition_ = PTHREAD_COND_INITIALIZER;
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  bool signalled_ = false;
};

/// A thread that runs from its construction. Destroying it unjoined leaves the thread running.
class CThread {
 public:
  using Function = void* (*)(void*);

  CThread(Function function, void* argument);
  ~CThread() { exit(); }
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  /// Waits for the thread's end, unless it was joined or detached before.
  void join();
  /// Detaches the thread, unless it was joined or detached before.
  void exit();

  void start() {}
  static void exitThread() {}
  static pthread_t getCurrentThreeadID() { return pthread_self(); }

 private:
  pthread_t handle_{};
  bool joinable_ = false;
};

/// Start and end hooks of the threading layer; POSIX threads need neither.
struct CThreadSafe {
  static void staticInit() {}
  static void staticTerm() {}
};

/// A critical section is a recursive POSIX mutex.
void InitializeCriticalSection(pthread_mutex_t* section);
void EnterCriticalSection(pthread_mutex_t* section);
void LeaveCriticalSection(pthread_mutex_t* section);
void DeleteCriticalSection(pthread_mutex_t* section);
