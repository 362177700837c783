// What the program logs during one call.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test {

template <typename Call>
std::string loggedBy(Call call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}

}  // namespace test
