// The record manager of the Transaction Manager files, bound once from the build's bin directory.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/tm/tm_engine.h"

namespace ups_test {

inline void bind_record_manager() {
  static bool bound = false;
  if (bound) return;
  const char* bin = std::getenv("BIN_DIR");
  ASSERT_NE(bin, nullptr);
  ASSERT_NE(dlopen((std::string(bin) + "/WBTRV32.so").c_str(), RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
  char message[256] = {};
  ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1) << message;
  bound = true;
}

}  // namespace ups_test
