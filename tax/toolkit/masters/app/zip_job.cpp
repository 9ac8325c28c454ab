// A zip job without a display: the zip job window's logic for one kind over the real toolkit
// library, POSTLOAD and POSTLIST, as a user would run it from the window with the card as it
// stands. Boxes and progress lines go to standard error, each box taking its default answer; the
// last box of the window (a report's closing message), or of the job for a load, is printed.
//
//   zip_job KIND        (115 to 120; WINDIR names the directory of QLTTAX.INI and QLTZIP.INI)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console_job.h"
#include "masters/zip_jobs/zip_job_form.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const long kind = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc != 2 || *end != '\0' || kind < masters::kZipMasterLoad || kind > masters::kZipMasterUpdate) {
    std::fprintf(stderr, "usage: zip_job KIND   (115 to 120)\n");
    return 2;
  }
  console_job::ConsoleHost host;
  host.state().FormMode = static_cast<int16_t>(kind);
  masters::ToolkitZipCardStore cards;
  job_kit::BoundJobExports jobs;
  console_job::RecordingConsole window, display;
  masters::ZipJobForm form(host, {cards, jobs}, &window, &display);
  form.Load();
  form.Activate();
  if (form.close_requested()) return 1;
  // Run stores the card as the window shows it, then runs the job.
  form.Click("btnRun");
  const bool report = kind != masters::kZipMasterLoad && kind != masters::kZipCountyLoad;
  if (report && form.ListingPath.empty()) return 1;
  const std::string& said = report ? window.last_text : display.last_text;
  if (said.empty()) return 1;
  std::printf("%s\n", console_job::LastLine(said).c_str());
  return 0;
}
