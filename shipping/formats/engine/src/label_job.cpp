// A label job's life: open with the header, raw text, close with the end commands, take the
// joined text, free.
#include <new>

#include "label_append.h"
#include "language.h"
#include "option_file.h"

namespace labelengine {
namespace {

// Runs a job from opening to release. Opening reads the options before the header, which writes
// them out; closing adds the end commands, after which the text can be taken.
constexpr size_t kStartCapacity = 1024;

bool only_spaces(const LabelText& text) { return text.find_first_not_of(' ') == LabelText::npos; }

}  // namespace

int lbl_open(LabelJob** job, char* error, uint16_t model, int16_t width, int16_t length, int16_t label_number,
             const char* option_file) {
  // Built by placement new in foundation memory, so lbl_free must run the destructor itself before
  // releasing the block.
  auto* opened = new (foundation::mem_alloc(sizeof(LabelJob))) LabelJob{};
  opened->model = model;
  opened->width = width;
  opened->length = length;
  opened->label_number = label_number;
  for (LabelText& text : opened->text) text.reserve(kStartCapacity);
  read_label_options(*opened, option_file);
  const Language* language = language_of(model);
  int written = language != nullptr ? language->header(*opened, error) : lbl_unsupported(error, model);
  // On failure the job is freed here and the caller's pointer stays unset.
  if (written == 0) {
    lbl_free(opened);
    return 0;
  }
  *job = opened;
  return 1;
}

int lbl_raw(LabelJob* job, const char* text) {
  lbl_append(*job, kBody, text);
  return 1;
}

int lbl_close(LabelJob* job, char* error) {
  const Language* language = language_of(job->model);
  if (language == nullptr) return lbl_unsupported(error, job->model);
  language->close(*job);
  return 1;
}

const char* lbl_take_text(LabelJob* job) {
  LabelText& trailer = job->text[kTrailer];
  if (!only_spaces(trailer)) {
    job->text[kBody] += trailer;
    // Clearing keeps a second call from joining the trailer twice. The returned pointer belongs to
    // the job and ends with it.
    trailer.clear();
  }
  return job->text[kBody].c_str();
}

void lbl_free(LabelJob* job) {
  if (job == nullptr) return;
  job->~LabelJob();
  foundation::mem_free(job);
}

}  // namespace labelengine
