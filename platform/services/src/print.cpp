// Raw print jobs to CUPS queues, files and directories.
#include "platform/print.h"

#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <sstream>

#include "platform/os.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace platform::print {
namespace {

constexpr const char* kPrintersKey = "Software\\Printers";
constexpr uint32_t kNotFound = 2;

std::vector<std::pair<std::string, std::string>> configured() {
  std::vector<std::pair<std::string, std::string>> printers;
  RegKey key;
  if (key.open(HKEY_LOCAL_MACHINE, kPrintersKey) != ERROR_SUCCESS) return printers;
  std::string name, value;
  for (uint32_t i = 0; key.enum_value(i, &name) == ERROR_SUCCESS; ++i) {
    if (key.query_string(name, &value) == ERROR_SUCCESS) printers.emplace_back(name, value);
  }
  return printers;
}

std::vector<std::string> cups_queues() {
  std::vector<std::string> queues;
  const ProcessResult listed = run_program({"lpstat", "-e"});
  if (!listed.started || listed.exit_code != 0) return queues;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) queues.push_back(line);
  }
  return queues;
}

// The spooler's code for a failed write to a printer's medium.
uint32_t medium_error(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return kPrinterOutOfPaper;
  return static_cast<uint32_t>(error);
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::vector<std::string> printer_names() {
  std::vector<std::string> names;
  for (const auto& printer : configured()) names.push_back(printer.first);
  for (const std::string& queue : cups_queues()) names.push_back(queue);
  return names;
}

bool Printer::open(std::string_view name, uint32_t* error) {
  close();
  const std::string wanted(name);
  for (const auto& [printer, where] : configured()) {
    if (strcasecmp(printer.c_str(), wanted.c_str()) == 0) {
      where_ = where;
      return true;
    }
  }
  for (const std::string& queue : cups_queues()) {
    if (strcasecmp(queue.c_str(), wanted.c_str()) == 0) {
      where_ = "cups:" + queue;
      return true;
    }
  }
  *error = kNotFound;
  return false;
}

void Printer::close() {
  // Closing has no one to tell of a job that could not be finished.
  uint32_t ignored = 0;
  if (in_job_) (void)end_doc(&ignored);
  where_.clear();
}

bool Printer::begin(uint32_t* error) {
  if (starts_with(where_, "file:")) {
    fd_ = os().open(where_.c_str() + 5, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  } else if (starts_with(where_, "dir:")) {
    const std::string directory = where_.substr(4);
    for (int n = 1; n < 100000 && fd_ < 0; ++n) {
      const std::string path = directory + "/job-" + std::to_string(n);
      fd_ = os().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno != EEXIST) break;
    }
  } else if (starts_with(where_, "cups:")) {
    spooled_.clear();
    in_job_ = true;
    return true;
  } else {
    *error = kPrinterOffline;
    return false;
  }
  if (fd_ < 0) {
    *error = errno == ENOSPC ? kPrinterOutOfPaper : kPrinterOffline;
    return false;
  }
  in_job_ = true;
  return true;
}

bool Printer::start_doc(std::string_view document, uint32_t* error) {
  if (!is_open()) {
    *error = EBADF;
    return false;
  }
  if (in_job_ && !end_doc(error)) return false;
  document_ = std::string(document);
  return begin(error);
}

bool Printer::write(const void* data, size_t size, uint32_t* error) {
  if (!is_open()) {
    *error = EBADF;
    return false;
  }
  if (!in_job_ && !begin(error)) return false;
  if (fd_ < 0) {
    spooled_.append(static_cast<const char*>(data), size);
    return true;
  }
  if (!write_all(fd_, data, size)) {
    *error = medium_error(errno);
    return false;
  }
  return true;
}

bool Printer::end_doc(uint32_t* error) {
  if (!in_job_) return true;
  in_job_ = false;
  if (fd_ >= 0) {
    const bool synced = os().fsync(fd_) == 0 || errno == EINVAL;
    const int saved = errno;
    os().close(fd_);
    fd_ = -1;
    if (!synced) *error = medium_error(saved);
    return synced;
  }
  std::vector<std::string> lp = {"lp", "-d", where_.substr(5), "-o", "raw"};
  if (!document_.empty()) lp.insert(lp.end(), {"-t", document_});
  const ProcessResult printed = run_program(lp, spooled_);
  spooled_.clear();
  if (!printed.started || printed.exit_code != 0) {
    *error = kPrinterOffline;
    return false;
  }
  return true;
}

}  // namespace platform::print
