// ZIP080, the county file load: "cntyseq" into a new "cntyind". The first line that cannot be
// added ends the load; a duplicate county is recorded as such, so that the text names it.
//
// With DISPLAYMSGBOX "NO" (QLTZIP.INI) the texts go into "zip080.out", which is opened only then.
// The new file is built beside the old one and put in its place only after a complete load.
#include <string>

#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "load_jobs.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"
#include "zip/io/staged_file.h"
#include "zip/io/zipiodb.h"
#include "zip/io/zipioseq.h"

namespace postload {
namespace {

using jobframe::format;

constexpr jobframe::JobSetup kSetup{"ZIP080 - County Code File Installation Information", "zip080.out", true,
                                    "QLTZIP.INI", "QLTZIP", true};
constexpr long kCountEvery = 1000;

class Zip080 {
 public:
  explicit Zip080(platform::HWND window) : run_(window, kSetup), staged_(zipio::ZipFile::county) {}

  std::uint32_t run() {
    if (!run_.start()) return 0;
    run_.take_time();
    run_.paint(140, 80, format("%8s ZIP080 County Code File Installation Started\n", run_.run_time().c_str()));
    if (!zipio::zipiodb_create_county() || !cntyseq_.open() || !zipio::zipiodb_open_county('u')) {
      run_.clear_progress();
      run_.show(format("ZIP080 %s\n", zipio::zipio_error_text()));
      close_files();
      return end(0);
    }
    if (!load()) {
      run_.show(format("ZIP080 %s\n", zipio::zipio_error_text()));
      close_files();
      return end(0);
    }
    if (!close_files() || !staged_.commit()) {
      run_.show(format("ZIP080 %s\n", zipio::zipio_error_text()));
      return end(0);
    }
    run_.clear_progress();
    run_.take_time();
    run_.show(format("%8s ZIP080 Completed Successfully\n\t\tZIP080 SEQ REC READ     %ld\n\t\tZIP080 INDX REC WRITTEN "
                     "%ld\n\t\tZIP080 INVALID KEYS     %ld\n",
                     run_.run_time().c_str(), read_, written_, invalid_keys_));
    return end(1);
  }

 private:
  // True at the end of "cntyseq"; false after a failed add or read, the error recorded.
  bool load() {
    zipio::CountyLine line;
    bool end = false;
    while (zipio::zipioseq_read_county_line(cntyseq_, line, end)) {
      ++read_;
      if (read_ % kCountEvery == 0) {
        run_.take_time();
        run_.paint(155, 120, format("ZIP080 %ld Records processed at %s\n", read_, run_.run_time().c_str()));
      }
      bool duplicate = false;
      if (zipio::zipiodb_add_county(line, duplicate)) {
        ++written_;
        continue;
      }
      invalid_keys_ = 1;
      if (duplicate) record_duplicate();
      return false;
    }
    return end;
  }

  static void record_duplicate() {
    taxdata::PathBuffer path;
    if (!zipio::zipio_get_dir("cntyind", path, zipio::kZipOut)) return;
    zipio::toolkit_set_error(zipio::io_kind::data, zipio::IoOp::writing, __LINE__, "zip080", path,
                             zipio::data_detail::duplicate);
  }

  // Both files, the county file even when "cntyseq" fails to close.
  bool close_files() {
    const bool sequential = cntyseq_.close();
    const bool county = zipio::zipiodb_close_county();
    return sequential && county;
  }

  std::uint32_t end(std::uint32_t result) {
    run_.end_busy();
    return run_.listing().close() ? result : 0;
  }

  jobframe::JobRun run_;
  zipio::StagedFile staged_;
  zipio::ZipTextFile cntyseq_{"cntyseq"};
  long read_ = 0;
  long written_ = 0;
  long invalid_keys_ = 0;
};

}  // namespace

std::uint32_t run_zip080(platform::HWND window) { return Zip080(window).run(); }

}  // namespace postload
