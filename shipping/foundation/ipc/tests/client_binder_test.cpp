// The binders of KMRNAADT, KMRRES and DRAVENPO: bound from the program's run path and called
// through, and, in a program directory without them (or beside a KMRNAADT without ordinal 81),
// the stubs' failure values, the pop-up naming the library, and the end of a program that cannot
// bind its resource library. A module with its own stubs reaches the host's resource instance.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/binder_module.h"
#include "foundation/ipc/client_stubs.h"
#include "foundation/base/popup.h"
#include "foundation/ipc/resource_stubs.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

// The exit code is -1 when the program could not be started or did not end by itself, for instance
// through a signal.
struct PeerRun {
  int exit_code;
  std::string output;
  std::string errors;
};

// Runs the peer in a directory of its own, optionally beside a given KMRNAADT.
PeerRun run_peer(const ScratchFiles& scratch, const char* command, const char* kmrnaadt = nullptr) {
  namespace fs = std::filesystem;
  const std::string dir = scratch.path("program");
  // Directory, copy and link may exist already, so one test can run the peer more than once in its
  // scratch directory. A link that is there is kept, even if another library is given.
  fs::create_directories(dir);
  fs::copy_file(CLIENT_BINDER_PEER, dir + "/client_binder_peer", fs::copy_options::overwrite_existing);
  if (kmrnaadt != nullptr && !fs::exists(dir + "/KMRNAADT.so")) fs::create_symlink(kmrnaadt, dir + "/KMRNAADT.so");
  std::string line = "cd '" + dir + "' && ./client_binder_peer " + command + " 2>errors.txt </dev/null";
  PeerRun run{-1, "", ""};
  FILE* pipe = popen(line.c_str(), "r");
  char chunk[256];
  for (size_t n; pipe != nullptr && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.output.append(chunk, n);
  // A status of -1, from a failed popen or pclose, does not count as a normal exit, so the next
  // line turns it into -1 as well.
  int status = pipe != nullptr ? pclose(pipe) : -1;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = scratch.read("program/errors.txt");
  return run;
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Seven calls, seven lines. The range check fills its message buffer on failure, while the address
// formatting leaves the caller's text as it was.
constexpr const char* kAddressFailures =
    "bind 0\n"
    "set_postal 228\n"
    "validate 228\n"
    "country_name []\n"
    "country_info null\n"
    "range_validate 0 [Unable to link to DLL]\n"
    "fmt_addr 0 [kept]\n";

TEST(AddressBinder, BindsKmrnaadtAndCallsThroughIt) {
  ASSERT_TRUE(na_bind());
  AddressRecord* record = na_alloc();
  ASSERT_NE(record, nullptr);
  int16_t a = 0, b = 0, c = 0;
  // Country 998 is the United States here, as the name read below shows. The state is not set
  // directly: "IL" comes from the postal code.
  EXPECT_EQ(na_set_country_id(record, 998, &a, &b, &c), 0);
  EXPECT_EQ(na_set_postal(record, "60601", &a, &b), 0);
  EXPECT_STREQ(na_get_stprov_abbv(record), "IL");
  EXPECT_STREQ(na_get_country_name(record), "United States");
  EXPECT_EQ(na_is_misc_zip(record), 1);
  EXPECT_EQ(na_validate_addr(record), 135);
  EXPECT_NE(na_get_country_info(-1, 999, nullptr, nullptr), nullptr);
  EXPECT_STREQ(na_get_us_state(0), "Alabama");
  // Eleven bytes hold the longest form, "60601-0000" and its ending zero. The range check rewrites
  // the text in place, so a buffer sized for five digits would be too small.
  char start[11] = "60601", end[11] = "60699", message[64] = "";
  EXPECT_EQ(na_postal_range_validate(998, start, end, message), 1);
  EXPECT_STREQ(start, "60601-0000");
  // Uses the bounds as the check above has rewritten them.
  EXPECT_EQ(na_postal_range_in(2, "60650", start, end), 1);
  na_free(record);
}

TEST(AddressBinder, AProgramWithoutKmrnaadtGetsTheFailureValuesAndAPopUpEachCall) {
  ScratchFiles scratch;
  PeerRun run = run_peer(scratch, "address");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kAddressFailures);
  // One pop-up for each of the seven lines: a failed bind is tried and reported anew on each call.
  EXPECT_EQ(count_of(run.errors, binder_failure_text("KMRNAADT")), 7u) << run.errors;
}

// The library loads but lacks one ordinal, and the results must equal those of a missing library.
TEST(AddressBinder, AKmrnaadtWithoutOrdinal81CountsAsMissing) {
  ScratchFiles scratch;
  PeerRun run = run_peer(scratch, "address", INCOMPLETE_KMRNAADT);
  EXPECT_EQ(run.output, kAddressFailures);
  EXPECT_EQ(count_of(run.errors, binder_failure_text("KMRNAADT")), 7u) << run.errors;
}

TEST(ClientBinder, MachineNameThroughDravenpo) {
  char name[16] = "";
  EXPECT_NE(client_get_machine_name(name), 0);
  EXPECT_GT(std::strlen(name), 0u);
}

TEST(ClientBinder, AProgramWithoutDravenpoGetsTheBindingMessage) {
  ScratchFiles scratch;
  PeerRun run = run_peer(scratch, "client");
  // Registering hands the binding message back in its own buffer and the machine name comes back
  // empty. Only one of the two calls shows a pop-up, hence the count of 1 below.
  EXPECT_EQ(run.output, "register 0 [" + binder_failure_text("DRAVENPO") + "]\nmachine 0 []\n");
  EXPECT_EQ(count_of(run.errors, binder_failure_text("DRAVENPO")), 1u) << "the machine name shows it: " << run.errors;
}

// Unlike the other binders, this one has no failure values to go on with: the program ends with
// code 251 before it prints anything, and the pop-up's text is the only trace.
TEST(ResourceBinder, AProgramWithoutKmrresEnds) {
  ScratchFiles scratch;
  PeerRun run = run_peer(scratch, "resource");
  EXPECT_EQ(run.exit_code, 251);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find(binder_failure_text("KMRRES")), std::string::npos) << run.errors;
}

TEST(ResourceBinder, BindingGivesAModuleTheHostsInstance) {
  ScratchFiles scratch;
  // The process id keeps the objects of test processes that run at the same time apart.
  setenv("OBJECT_NAMESPACE", ("binder-" + std::to_string(::getpid())).c_str(), 1);
  // One record, id 7, "label" stored inverted.
  std::string file = std::string("\x07\x00\x05\x00", 4);
  // Each byte is stored as 255 minus itself: 'l' is 108 and becomes 147. The header before it
  // holds the id 7 and the length 5, low byte first.
  for (char ch : std::string("label")) file += static_cast<char>(255 - static_cast<unsigned char>(ch));
  scratch.write("forms.res", file);

  ResourceBinding binding = {};
  // Asked before res_init on purpose: without an instance the call must report 0.
  EXPECT_EQ(res_get_binding(&binding), 0) << "no instance yet";
  uint32_t instance = res_init(nullptr, 0);
  EXPECT_NE(instance, 0u);
  ASSERT_EQ(res_get_binding(&binding), 1);
  EXPECT_NE(binding.library_handle, 0u);
  EXPECT_EQ(binding.instance_id, instance);
  EXPECT_NE(res_log_file(scratch.path("forms.res").c_str()), 0u);
  EXPECT_EQ(res_exists(7), 1);

  // RTLD_LOCAL keeps the module's symbols out of the lookup for libraries loaded later, so its own
  // stubs stay its own.
  void* module = dlopen(BINDING_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  using Read = int(const ResourceBinding*, int16_t, char*, uint32_t);
  auto* read = reinterpret_cast<Read*>(dlsym(module, "module_read_resource"));
  ASSERT_NE(read, nullptr);
  char text[16] = "";
  // The module gets only the binding, yet it reads the record the host has logged, so both work on
  // the same instance.
  EXPECT_EQ(read(&binding, 7, text, sizeof text), 1);
  EXPECT_STREQ(text, "label");

  // The record read a moment ago must be gone after this start, although nothing was shut down in
  // between.
  EXPECT_NE(res_init(nullptr, 0), 0u);
  EXPECT_EQ(res_exists(7), 0) << "a second start ends the first instance; the new one has logged nothing";
  res_shutdown();
  // After the shutdown there is no instance to hand out, the same answer as at the start of the
  // test.
  EXPECT_EQ(res_get_binding(&binding), 0);
}

}  // namespace
