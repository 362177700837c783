#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/log.h"

namespace {

/// A sleep overshoots by about this much, so the last stretch before a deadline is spent awake.
constexpr std::int64_t kWakeEarlyTicks = 100'000;

std::atomic<ClockSource*> replacement = nullptr;

std::int64_t readSystemClock() {
  timespec time{};
  if (clock_gettime(CLOCK_MONOTONIC, &time) != 0) {
    err_printf("時間計測失敗");
    return 0;
  }
  return time.tv_sec * CPerformCnt::tickPerSec_ + time.tv_nsec;
}

void waitOnSystemClock(std::int64_t deadline) {
  // A clock that fails reads 0 and would never reach the deadline.
  for (std::int64_t now = readSystemClock(); now != 0 && now < deadline; now = readSystemClock()) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(deadline - now - kWakeEarlyTicks));
  }
}

}  // namespace

void setClockSource(ClockSource* source) { replacement = source; }

std::int64_t CPerformCnt::get() {
  ClockSource* source = replacement;
  const std::int64_t now = source ? source->now() : readSystemClock();
  tick_ = now;
  return now;
}

void CPerformCnt::waitUntil(std::int64_t deadline) {
  if (ClockSource* source = replacement) {
    source->waitUntil(deadline);
  } else {
    waitOnSystemClock(deadline);
  }
}

void Sleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
