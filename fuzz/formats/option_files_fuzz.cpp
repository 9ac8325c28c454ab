// The document modules' option files from outside bytes: the rest of the input after the first
// byte is the file, read as DENSEMRK reads its switches and as the label engine reads its keys
// when it opens a label for the printer model the first byte picks. A label opened with the file's
// values is written whole (a text, a Code 128 symbol, a box) and closed; one the model refuses
// leaves a message in the caller's buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "formats/engine/label_job.h"
#include "formats/engine/label_primitives.h"
#include "maxi_options.h"
#include "scratch_directory.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr uint16_t kModels[] = {10001, 10002, 10010, 10012, 10013, 10017, 10018, 10019,
                                10021, 10022, 10023, 10024, 10025, 10026, 10027};
constexpr const char* kOptionFile = "OPTIONS.INI";

void in_scratch_directory() {
  static const bool done = [] {
    std::filesystem::current_path(fuzz::scratch_directory("option-files-fuzz"));  // the modules read it there
    return true;
  }();
  (void)done;
}

void check_label(uint16_t model) {
  using namespace labelengine;
  char error[kLabelErrorSize];
  std::memset(error, 'x', sizeof error);
  LabelJob* job = nullptr;
  if (lbl_open(&job, error, model, 400, 600, 1, kOptionFile) == 0) {
    check(job == nullptr && std::memchr(error, '\0', sizeof error) != nullptr);
    return;
  }
  lbl_text(job, error, 20, 500, 0, 12, 0, "SHIP TO: CHICAGO IL");
  lbl_barcode(job, error, 20, 300, 0, kCode128B, 10, 30, 100, 0, "1Z999AA10123456784");
  lbl_box(job, error, 10, 10, 380, 580, 3);
  check(lbl_close(job, error) == 1);
  const char* text = lbl_take_text(job);
  check(text != nullptr && std::strlen(text) == job->text[kBody].size());
  lbl_free(job);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  in_scratch_directory();
  {
    std::ofstream out(kOptionFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  densemrk::MaxiOptions options;
  densemrk::read_maxi_options(kOptionFile, options);
  check_label(kModels[data[0] % std::size(kModels)]);
  return 0;
}
