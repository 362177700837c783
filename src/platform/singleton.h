// Making and releasing the process-wide managers, with the log lines that trace their order.
#pragma once

#include "platform/log.h"

/// Stores a new, value-initialised T in `T::s_singleton`.
template <typename T>
T* createSingleton(const char* name) {
  err_printf("Create Singleton [%s] \n", name);
  return T::s_singleton = new T();
}

/// Deletes `T::s_singleton`. The line is logged even when there was none.
template <typename T>
void releaseSingleton(const char* name) {
  delete T::s_singleton;
  T::s_singleton = nullptr;
  err_printf("Release Singleton [%s] \n", name);
}
