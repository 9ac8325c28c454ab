// The zip load jobs of POSTLOAD over their inputs from outside bytes. The first byte picks the job
// (its low seven bits modulo 3: ZIP010, ZIP040, ZIP080); with its bit 7 set the input holds the job's card
// (parmz010 or parmz040) before a NUL byte, else the card is the sample's. The rest is the file the
// job reads its lines from: zipseq, zipupdt or cntyseq. Each input starts from the zip master and
// county files that ZIP010 and ZIP080 loaded from the sample files, and the job runs as its export
// runs it, its boxes answered with their defaults: it completes or stops, saying so.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "jobs/frame/job_library.h"
#include "kept_files.h"
#include "load_jobs.h"
#include "platform/window.h"
#include "scratch_directory.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"
#include "zip/io/zipiodb.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
  if (!condition) std::abort();
}

// The record files a job makes or changes: the zip master (and the update's temporary file) or
// the county file.
enum Files { kZipFiles, kCountyFiles };
constexpr const char* kFilePrefix[] = {"zip", "cnty"};

struct Job {
  const char* card;  // none for ZIP080
  const char* input;
  std::uint32_t (*run)(platform::HWND);
  Files files;
};

constexpr Job kJobs[] = {
    {"parmz010", "zipseq", postload::run_zip010, kZipFiles},
    {"parmz040", "zipupdt", postload::run_zip040, kZipFiles},
    {nullptr, "cntyseq", postload::run_zip080, kCountyFiles},
};

fs::path& root() {
  static fs::path path;
  return path;
}

void write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A sample file, read once.
const std::string& sample(const std::string& name) {
  static std::map<std::string, std::string> read;
  auto found = read.find(name);
  if (found != read.end()) return found->second;
  std::string bytes;
  for (const char* directory : {"/zip/", "/zip-jobs/"}) {
    std::ifstream in(std::string(FUZZ_SAMPLES_DIR) + directory + name, std::ios::binary);
    if (in) {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      break;
    }
  }
  return read.emplace(name, std::move(bytes)).first->second;
}

std::uint32_t run(std::uint32_t (*job)(platform::HWND)) {
  platform::RecordingWindow window;
  const std::uint32_t result = jobframe::run_job([&] { return job(&window); });
  zipio::zipiodb_close_zip();
  zipio::zipiodb_close_county();
  zipio::zipiodb_close_temp();
  return result;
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

// QLTZIP.INI, the samples' tables, cards and inputs, and the files the sample loads made, kept
// aside once.
void set_up() {
  static const bool done = [] {
    root() = fuzz::scratch_directory("zip-load-jobs-fuzz");
    for (const char* name : {"registry", "pipes", "in", "out", "work"}) fs::create_directories(root() / name);
    ::setenv("WINDIR", root().c_str(), 1);
    ::setenv("REGISTRY_DIR", (root() / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root() / "pipes").c_str(), 1);
    ::setenv("BT_PROCDIR", root().c_str(), 1);
    ::setenv("FIXED_LOCAL_TIME", "2024-03-05 07:08:09", 1);
    const std::string r = root().string();
    write(root() / "QLTZIP.INI", "[QLTZIP]\nZIPIN=" + r + "/in\nZIPOUT=" + r + "/out\n");
    zipio::zipio_forget_directories();
    for (const char* name : {"zipstapd", "zipvalzp", "zpexseq", "zipseq", "cntyseq", "parmz010", "parmz040"})
      write(root() / "in" / name, sample(name));
    fs::current_path(root() / "work");  // the listings
    check(run(postload::run_zip010) == 1 && run(postload::run_zip080) == 1);
    made().keep(root() / "out");
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  set_up();
  const Job& job = kJobs[(data[0] & 0x7F) % std::size(kJobs)];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (job.card != nullptr) {
    std::string card = sample(job.card);
    if ((data[0] & 0x80) != 0) {
      const size_t end = rest.find('\0');
      card = std::string(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    write(root() / "in" / job.card, card);
  }
  restore(job.files);
  write(root() / "in" / job.input, rest);
  zipio::zipio_last_error().clear();

  const std::uint32_t result = run(job.run);
  check(result == 0 || result == 1);
  return 0;
}
