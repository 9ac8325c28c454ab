// NEXBASE.so as the administration program sees it: loaded at run time and bound by name, over
// one scratch directory for the rest of the process (the library keeps the directories it has
// read for as long as it is loaded). TOOLKITOUT is not set, so every mode works in QLTOUT, where
// the engine reads.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "adminlib/nexbase.h"
#include "platform/module.h"

namespace adminlib::testing {

class ScratchSettings;

// The settings of the loaded libraries, made by the first call.
const ScratchSettings& loaded_settings();

// A library of bin/ loaded once for the process, or null (with a test failure).
platform::Module* loaded_module(const std::string& name);

struct Nexbase {
  decltype(&NIOOPEN) open;
  decltype(&NIOCLOSE) close;
  decltype(&PCCOPEN) pcc_open;
  decltype(&PCCCLOSE) pcc_close;
  decltype(&NEXBASE_IO_ERR) io_err;
  decltype(&NIOAMERCH) add_merch;
  decltype(&NIORMERCH) read_merch;
  decltype(&NIORNEXMERCH) read_next_merch;
  decltype(&NIOASTNEX) add_stnex;
  decltype(&NIORSTNEX) read_stnex;
  decltype(&NIORNEXSTNEX) read_next_stnex;
  decltype(&NIOALONEX) add_lonex;
  decltype(&NIORLONEX) read_lonex;
  decltype(&NIORNEXLONEX) read_next_lonex;
  decltype(&NIOAPROD) add_prod;
  decltype(&NIORPROD) read_prod;
  decltype(&NIODELNEX) delete_nexus;
  decltype(&NIODELALL) delete_all;

  std::string error() const;
};

// The bound exports; the database is closed and its files removed, for a test to start empty.
const Nexbase& fresh_nexbase();

// Binds one export of a loaded module, or null (with a test failure).
template <typename Function>
Function* bind(platform::Module* module, const char* name) {
  Function* f = module != nullptr ? module->function<Function>(name) : nullptr;
  EXPECT_NE(f, nullptr) << name;
  return f;
}

}  // namespace adminlib::testing
