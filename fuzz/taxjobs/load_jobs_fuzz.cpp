// The load jobs of QLTINSTL over input lines from outside bytes. The first byte picks the job; the
// rest is the file it reads its lines from: TAX006's prodseq, TAX007's produpdt, TAX020's taxupdt
// (its card the first line), TAX021's newmast, or TAX025's card parm025. The other jobs' cards are
// the samples'. Each input starts from the product and tax master files that TAX006 and TAX021
// loaded from the sample files, and the job runs as its export runs it, its boxes answered with
// their defaults: it completes (with records in error, for the updates that count them) or stops.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "jobs/frame/job_library.h"
#include "kept_files.h"
#include "jobs.h"
#include "platform/window.h"
#include "scratch_directory.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
  if (!condition) std::abort();
}

// The record files a job makes or changes: the product files or the tax master files.
enum Files { kProductFiles, kMasterFiles };
constexpr const char* kFilePrefix[] = {"prd", "tax"};

struct Job {
  const char* input;
  std::uint32_t (*run)(platform::HWND);
  Files files;
};

constexpr Job kJobs[] = {
    {"prodseq", qltinstl::run_tax006, kProductFiles}, {"produpdt", qltinstl::run_tax007, kProductFiles},
    {"taxupdt", qltinstl::run_tax020, kMasterFiles},  {"newmast", qltinstl::run_tax021, kMasterFiles},
    {"parm025", qltinstl::run_tax025, kMasterFiles},
};

fs::path& root() {
  static fs::path path;
  return path;
}

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string sample(const char* name) {
  std::ifstream in(std::string(FUZZ_SAMPLES_DIR) + "/tax/jobs/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t run(std::uint32_t (*job)(platform::HWND)) {
  platform::RecordingWindow window;
  return jobframe::run_job([&] { return job(&window); });
}

fuzz::KeptFiles& made() {
  static fuzz::KeptFiles files;
  return files;
}

// The job's files as the sample loads made them, put back only after a job changed them.
void restore(Files files) {
  static bool changed[2] = {};
  if (changed[files]) made().put_back(root() / "out", kFilePrefix[files]);
  changed[files] = true;
}

// QLTTAX.INI, the samples' cards and state table, and the master files the sample loads made,
// kept aside once.
void set_up() {
  static const bool done = [] {
    root() = fuzz::scratch_directory("tax-load-jobs-fuzz");
    for (const char* name : {"registry", "pipes", "in", "out", "temp", "work"}) fs::create_directories(root() / name);
    ::setenv("WINDIR", root().c_str(), 1);
    ::setenv("REGISTRY_DIR", (root() / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root() / "pipes").c_str(), 1);
    ::setenv("BT_PROCDIR", root().c_str(), 1);
    ::setenv("FIXED_LOCAL_TIME", "2024-03-05 07:08:09", 1);
    const std::string r = root().string();
    write(root() / "QLTTAX.INI", "[QLTTAX]\nQLTIN=" + r + "/in\nQLTOUT=" + r + "/out\nQLTTEMP=" + r + "/temp\n");
    taxdata::reset_directory_caches();
    for (const char* name : {"taxstapd", "parm006", "parm021", "prodseq", "newmast"}) write(root() / "in" / name, sample(name));
    write(root() / "in" / "parm007", "TAX007ALL\n");
    fs::current_path(root() / "work");  // the listings
    check(run(qltinstl::run_tax021) == 1 && run(qltinstl::run_tax006) == 1);
    made().keep(root() / "out");
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  set_up();
  const Job& job = kJobs[data[0] % std::size(kJobs)];
  restore(job.files);
  write(root() / "in" / job.input, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  taxdata::taxio_last_error().clear();

  const std::uint32_t result = run(job.run);
  check(result <= 2);  // 2: completed with records in error (TAX007, TAX025)
  return 0;
}
