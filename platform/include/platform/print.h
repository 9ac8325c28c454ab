// Raw printing to a named printer: one job a document, its bytes passed to the printer as they
// are. Printers are the values of HKEY_LOCAL_MACHINE\Software\Printers (name = where it prints):
//   "cups:QUEUE"  the CUPS queue, the job handed to "lp -d QUEUE -o raw" when it ends
//   "file:PATH"   each job replaces the file's contents (a printer for tests and captures)
//   "dir:PATH"    each job is a new file "job-<n>" in the directory
// and, when CUPS is there, every queue "lpstat -e" lists, under its own name. Names match without
// regard to case. Failures carry the spooler's codes: 21 the printer is offline (not reachable),
// 28 it is out of paper (its medium is full), others the system's errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::print {

inline constexpr uint32_t kPrinterOffline = 21;
inline constexpr uint32_t kPrinterOutOfPaper = 28;

std::vector<std::string> printer_names();

class Printer {
 public:
  Printer() = default;
  ~Printer() { close(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // False (with error 2) when there is no printer of that name.
  [[nodiscard]] bool open(std::string_view name, uint32_t* error);
  // Ends a job still open, so that nothing written is lost.
  void close();
  bool is_open() const { return !where_.empty(); }

  [[nodiscard]] bool start_doc(std::string_view document, uint32_t* error);
  // Bytes written outside a document start a job of their own, ended by end_doc or close.
  [[nodiscard]] bool write(const void* data, size_t size, uint32_t* error);
  [[nodiscard]] bool end_doc(uint32_t* error);

 private:
  [[nodiscard]] bool begin(uint32_t* error);

  std::string where_;    // the printer's value: kind and target
  std::string document_;
  bool in_job_ = false;
  int fd_ = -1;          // file and directory printers
  std::string spooled_;  // CUPS: the job's bytes until it ends
};

}  // namespace platform::print
