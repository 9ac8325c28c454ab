// The document bench run for a test: a scratch tree (the Windows directory, the registry, the
// pipes, the bench's working directory and its module directory), fixture builders for what a
// rate server holds (the shipper table in FMTBENCH.RSC, the transactions file, closed days with
// child items) and the bench process, asked through the Python client.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_shipments.h"
#include "ups/data/ups_package_items.h"
#include "ups/data/ups_package_record.h"

#include "process_test_support.h"

// Runs the document bench as a separate process on a scratch directory tree of its own and talks
// to it through a Python client. A test first builds records, writes them into the files the bench
// reads, and copies in the modules it needs. It then starts the bench, sends requests and compares
// the replies, or hands saved replies to a checker script. The fixture stops the process and
// removes the tree at the end. The environment declared here is passed on to the bench, which is
// how the format directory reaches it.
extern char** environ;

namespace bench_test {

using process_test::Item;
using process_test::kCode;
using process_test::Reply;
using process_test::Request;
using process_test::value_of;

constexpr int16_t kShipper = 7;
// The day number fills the upper 16 bits and the lower ones stay zero. The value is below the
// limit of a signed 32-bit number, so the casts to int32_t further down keep it.
constexpr uint32_t kDay = 9000u << 16;  // a DateLong

inline int code_of(const Reply& reply) { return std::atoi(value_of(reply, kCode).c_str()); }
inline std::vector<std::string> values_of(const Reply& reply, int id) {
  std::vector<std::string> out;
  for (const Item& item : reply)
    if (item.first == id) out.push_back(item.second);
  return out;
}

// Runs a program to its end: its exit code, what it wrote on standard output. What the checkers
// write on standard error stays in the test's output.
inline int run(const std::vector<std::string>& arguments, std::string* output) {
  return process_test::run(arguments, output, process_test::ErrorOutput::kInherited);
}

// Binds the record manager from the build's bin directory, where the bench finds it too.
inline void bind_record_manager() {
  // One binding serves all tests of the process. The flag is set only at the end, so after a
  // failed assertion the next test tries again.
  static bool bound = false;
  if (bound) return;
  const char* bin = std::getenv("BIN_DIR");
  ASSERT_NE(bin, nullptr);
  // The library is loaded by its full path and its symbols are made global before the engine is
  // bound. The handle is not closed, so it stays loaded for the life of the process.
  ASSERT_NE(dlopen((std::string(bin) + "/WBTRV32.so").c_str(), RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
  char message[256] = {};
  ASSERT_EQ(trn_bind_engine(message, sizeof message, false), 1) << message;
  bound = true;
}

// A package of either carrier: its record bytes and its child items.
inline TransactionItemPtr package_item(std::span<const uint8_t> record) {
  return std::make_unique<TransactionItem>(record);
}
inline void add_child(TransactionItem& package, int16_t type, const void* data, size_t size) {
  // The length given to the item covers its header as well as the data, and the sum has to fit
  // into 16 bits.
  auto child = std::make_unique<TransactionItem>(type, static_cast<uint16_t>(sizeof(ItemHeader) + size));
  std::memcpy(child->bytes().data() + sizeof(ItemHeader), data, size);
  package.children().push_back(std::move(child));
}

// A package with just the fields the tests look at; the rest is zero. Day and shipper are the
// shared constants, so it belongs to the shipper the fixtures write unless a test changes that.
inline UpsPackageRecord ups_package(int32_t msn, const char* consignee, int32_t weight, int32_t bundle = 0) {
  UpsPackageRecord record{};
  record.msn = msn;
  record.bundle_id = bundle;
  record.ship_date = kDay;
  record.shipper_id = kShipper;
  record.service = 1;
  record.weight = weight;
  std::snprintf(record.consignee.company, sizeof record.consignee.company, "%.28s", consignee);
  // The number is padded to ten digits, so each package number gives its own tracking number: 11
  // gives 1Z999AA10000000011.
  std::snprintf(record.tracknbr, sizeof record.tracknbr, "1Z999AA1%010d", msn);
  return record;
}

inline foundation::DhlPackageRecord dhl_package(int32_t msn, int32_t weight, int32_t declared) {
  foundation::DhlPackageRecord record{};
  record.msn = msn;
  record.ship_date = kDay;
  record.shipper_id = kShipper;
  record.service = 2;
  record.weight = weight;
  record.declared_value = declared;
  // The base is too large for 32 bits and needs the long long suffix. Package 31 gets airbill
  // 4000000031.
  std::snprintf(record.airbill, sizeof record.airbill, "%010lld", 4000000000LL + msn);
  std::snprintf(record.destination, sizeof record.destination, "LHR");
  std::snprintf(record.consignee.company, sizeof record.consignee.company, "Harrow Instruments Ltd");
  std::snprintf(record.consignee.contact, sizeof record.consignee.contact, "P. Okafor");
  std::snprintf(record.consignee.phone, sizeof record.consignee.phone, "44 20 7946 0018");
  return record;
}

template <typename Record>
std::span<const uint8_t> bytes_of(const Record& record) {
  // The span only points at the record, so it must not be used after the record is gone.
  return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

inline std::span<const ItemTypeEntry> item_types(int16_t carrier) {
  // Every carrier other than DHL gets the UPS item types, so a new carrier needs its own case
  // here.
  return carrier == foundation::kCarrierDhl ? foundation::dhl_item_types() : ups::ups_item_types();
}

// Holds one test's scratch tree and bench process. Modules, shippers and package files have to be
// in place before start_bench, and requests can be sent only after it has returned true.
class BenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = process_test::make_scratch_tree("fmtbench", {"work", "formats"});
    // Set in the test's own environment, which the bench inherits when it is spawned, so this has
    // to come before start_bench.
    setenv("KESMOOR_FORMAT_DIR", (root_ / "formats").c_str(), 1);
    bind_record_manager();
  }
  void TearDown() override {
    // The bench works inside the tree, so it has to end before the tree is removed.
    stop_bench();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path work() const { return root_ / "work"; }

  void add_modules(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const auto target = root_ / "formats" / (std::string(name) + ".FMT");
      // The copy throws when the target exists, so a module can be added only once in a test.
      std::filesystem::copy_file(std::filesystem::path(FRAME_MODULE_DIR) / (std::string(name) + ".FMT"), target);
      std::filesystem::permissions(target, std::filesystem::perms(0755));
    }
  }

  // FMTBENCH.RSC with the shipper table as resource 1, in the resource library's file format.
  void write_shippers(const std::vector<std::vector<uint8_t>>& records, uint16_t record_size) {
    // The table starts with six zero bytes, then the record count and the record size, low byte
    // first, then the records end to end.
    std::vector<uint8_t> table(6, 0);
    const uint16_t count = static_cast<uint16_t>(records.size());
    table.push_back(static_cast<uint8_t>(count));
    table.push_back(static_cast<uint8_t>(count >> 8));
    table.push_back(static_cast<uint8_t>(record_size));
    table.push_back(static_cast<uint8_t>(record_size >> 8));
    for (const auto& record : records) table.insert(table.end(), record.begin(), record.end());
    std::ofstream file(work() / "FMTBENCH.RSC", std::ios::binary);
    // The resource header holds the id and the table's size, both low byte first. The size has 16
    // bits, which limits how many shippers a test can write.
    const uint16_t id = 1, size = static_cast<uint16_t>(table.size());
    file.put(static_cast<char>(id)).put(static_cast<char>(id >> 8));
    file.put(static_cast<char>(size)).put(static_cast<char>(size >> 8));
    // The table's bytes are stored as their complement, so a 0 is written as 255. The four header
    // bytes before them are written plain.
    for (uint8_t byte : table) file.put(static_cast<char>(255 - byte));
  }
  template <typename Record>
  static std::vector<uint8_t> shipper_bytes(const Record& record) {
    auto span = bytes_of(record);
    return {span.begin(), span.end()};
  }
  static foundation::UpsShipperRecord ups_shipper(int16_t id, const char* company) {
    // Everything but the id, the two flags and the company stays zero. A test that needs more of
    // the record sets it on the returned copy.
    foundation::UpsShipperRecord record{};
    record.head.id = id;
    record.head.in_use = 1;
    record.head.configured = 1;
    std::snprintf(record.head.company, sizeof record.head.company, "%s", company);
    return record;
  }
  static foundation::DhlShipperRecord dhl_shipper(int16_t id, const char* company) {
    foundation::DhlShipperRecord record{};
    record.head.id = id;
    record.head.in_use = 1;
    record.head.configured = 1;
    std::snprintf(record.head.company, sizeof record.head.company, "%s", company);
    std::snprintf(record.account, sizeof record.account, "950000016");
    std::snprintf(record.airport, sizeof record.airport, "ORD");
    return record;
  }

  // Writes the packages into the file of the bench's working directory (made when absent).
  void write_file(const std::string& name, TrnFileKind kind, int16_t carrier, std::vector<TransactionItemPtr> packages) {
    TransactionFile file;
    uint16_t status = 0;
    const std::string path = (work() / name).string();
    // The item types have to be those of the carrier whose packages are written. An empty package
    // list still makes the file, which the tests use for a bench without packages.
    ASSERT_EQ(trn_open(path.c_str(), kind, item_types(carrier), file, status, true, {}), 1) << status;
    for (const TransactionItemPtr& package : packages) ASSERT_EQ(trn_write(file, *package, nullptr), 1);
    // Closed here so that the bench, a separate process, opens a finished file.
    trn_close(file);
  }
  void write_transactions(int16_t carrier, std::vector<TransactionItemPtr> packages) {
    char name[32];
    ASSERT_GT(trn_file_name(name, sizeof name, kTrnTransactionsFile, "", carrier, 0, 0, 0), 0);
    write_file(name, kTrnTransactionsFile, carrier, std::move(packages));
  }
  // A closed day's file: its name.
  std::string write_closed_day(int16_t carrier, int16_t shipper, int sequence, std::vector<TransactionItemPtr> packages) {
    char name[32];
    // An EXPECT because the function returns a value: the ASSERT macros return without one and
    // compile only in void functions.
    EXPECT_GT(
        trn_file_name(name, sizeof name, kTrnCloseOutFile, "", carrier, static_cast<int32_t>(kDay), shipper, sequence),
        0);
    write_file(name, kTrnCloseOutFile, carrier, std::move(packages));
    return name;
  }

  // Starts the bench in its working directory; true once its pipe is there, false when it ended.
  bool start_bench(int16_t carrier) {
    // The exec replaces the shell with the bench, so the process id kept in bench_ is the bench's
    // own and the stop signal reaches it directly. The log file takes the standard error, and
    // start_bench and the tests read it back. The paths stand in single quotes and so must not
    // contain one.
    const std::string command = "cd '" + work().string() + "' && FMTBENCH_CARRIER=" + std::to_string(carrier) +
                                " exec '" FMTBENCH "' 2>'" + (root_ / "bench.log").string() + "'";
    std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty standard input the bench cannot wait for, or take, input meant for the test
    // run.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int spawned = posix_spawn(&bench_, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      // Both signs are needed: the log line says that the bench is up, the pipe's file that a
      // client can reach it.
      if (log().find("Bench ready") != std::string::npos && std::filesystem::exists(root_ / "pipes" / "fmtbench"))
        return true;
      // Asks without waiting whether the bench has already ended, so that a failed start is
      // noticed at once rather than after the 60 seconds.
      if (::waitpid(bench_, nullptr, WNOHANG) == bench_) {
        // The process has been reaped here, so its id may be given to another one; clearing it
        // keeps stop_bench from signalling that.
        bench_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // When the time runs out the bench may still be running, so its id is kept and TearDown can
    // stop it.
    return false;
  }
  void stop_bench() {
    // This makes a second call harmless. It also matters because kill with -1 would signal every
    // process the user may signal.
    if (bench_ <= 0) return;
    ::kill(bench_, SIGTERM);
    ::waitpid(bench_, nullptr, 0);
    bench_ = -1;
  }
  // Reads the whole file anew at each call, since the bench goes on writing to it. Before the file
  // exists the result is empty.
  std::string log() const {
    std::ifstream in(root_ / "bench.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The requests in turn on one connection; with save, the replies also go to that file as JSON.
  std::vector<Reply> ask(const std::vector<Request>& requests, const std::string& save = "") {
    std::vector<std::string> arguments{"python3", FRAME_TEST_DIR "/bench_client.py", "--pipe-dir",
                                       (root_ / "pipes").string()};
    // The saved file lands in the scratch tree, where saved() finds it for a checker, and goes
    // away with the tree.
    if (!save.empty()) arguments.insert(arguments.end(), {"--save", (root_ / save).string()});
    return process_test::ask_client(arguments, requests, process_test::json_escaped,
                                    process_test::ErrorOutput::kInherited);
  }
  Reply ask_one(const Request& request, const std::string& save = "") {
    std::vector<Reply> replies = ask({request}, save);
    // When the client brings back no reply, the caller gets an empty one instead of a read past
    // the list's end.
    return replies.empty() ? Reply{} : replies.front();
  }

  // A checker's exit code and its output.
  int check(const std::string& script, std::vector<std::string> arguments, std::string* output) {
    // The interpreter and the script's path go in front of the caller's arguments, which are a
    // copy and can be changed freely.
    arguments.insert(arguments.begin(), {"python3", std::string(FRAME_TEST_DIR "/") + script});
    return run(arguments, output);
  }
  std::string saved(const std::string& name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
  // Is -1 while no bench is running; start_bench sets it, and stop_bench clears it.
  pid_t bench_ = -1;
};

}  // namespace bench_test
