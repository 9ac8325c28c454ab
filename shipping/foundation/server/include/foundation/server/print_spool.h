// Print spool pages: reports and page-printer documents written as lines into the page files of a
// spool job, then sent to the client in batches of tokens, one batch per request.
//
// A job has a number (0 to 9999) and up to 9 page files "PRT_%04d.%03d" in the spool directory:
// KESMOOR_SPOOL when set, else "spool/<program>" below the current directory, so that servers
// sharing a directory never touch each other's spool. The job's number is the first whose page
// file 0 could be created new (O_EXCL), so two jobs (of any process) never share one. Each line
// ends with CR-LF; a text line is the left margin and the text, a control line the byte 0x10 and
// one code byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TokenList;

constexpr int kSpoolMaxPageFiles = 9;
constexpr size_t kSpoolLineSize = 205;  // a line of up to 204 characters and its terminator

// Control codes with a meaning of their own.
constexpr uint8_t kSpoolNewPage = 1;      // sent, ends the batch; the page number grows
constexpr uint8_t kSpoolLineBack = 2;     // sent; gives one line back
constexpr uint8_t kSpoolCountedCode = 8;  // sent; counts as a line
constexpr uint8_t kSpoolEndOfUnit = 10;   // not sent; ends the batch

struct SpoolJob {
  SpoolJob() = default;
  ~SpoolJob();  // closes what is still open (the files stay)
  SpoolJob(const SpoolJob&) = delete;
  SpoolJob& operator=(const SpoolJob&) = delete;

  int number = -1;
  int page_files = 0;
  int handles[kSpoolMaxPageFiles] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int page = 0;
  int line_count = 0;  // lines of the current page
  int lines_per_page = 0;
  int margin = 0;
  int width = 0;
  long bytes_written = 0;  // to page file 0
  long bytes_sent = 0;     // where the next batch reads page file 0
  char line[kSpoolLineSize] = {};
};

// The spool directory, with its separator; made (mode 0700) when missing.
std::string spool_directory();
// The path of page file index of the job.
std::string spool_file_name(const SpoolJob& job, int index);

// Takes the first free job number and creates its page file 0. 1/0 (page files below 1 or above 9,
// a margin or width outside 0 to 204, no free number, or a file that cannot be made).
[[nodiscard]] int spool_open(SpoolJob& job, int page_files, int lines_per_page, int margin, int width);
// Opens (or with create makes) page file index below the job's count. 1/0.
[[nodiscard]] int spool_open_page(SpoolJob& job, bool create, int index);
void spool_close_page(SpoolJob& job, int index);
// Closes every page file of the job and deletes them.
void spool_close_all(SpoolJob& job);
// Deletes every "PRT_*.0*" of the spool directory (at server start and stop).
void spool_delete_all();

// The buffer the caller fills before a write.
char* spool_line_buffer(SpoolJob& job);
// Writes the buffer as a text line (a control line when it begins with 0x10) to page file 0 and
// counts it. 1/0.
[[nodiscard]] int spool_write_line(SpoolJob& job);
[[nodiscard]] int spool_blank_line(SpoolJob& job);
// The buffer's text, trimmed, centred in the report width; a text wider than the width by no more
// than both margins is written at its length with the margin narrowed for the line. 0 for a text
// wider still.
[[nodiscard]] int spool_center_line(SpoolJob& job);
[[nodiscard]] int spool_control_line(SpoolJob& job, uint8_t code);
[[nodiscard]] int spool_new_page(SpoolJob& job);
int spool_control_2(SpoolJob& job);
int spool_control_8(SpoolJob& job);
// 1 when the page has its lines.
int spool_page_full(const SpoolJob& job);
// Makes the page count as full.
void spool_end_page(SpoolJob& job);

// The next batch for a page printer: 153 DATA per text line, 154 PRINTCMD per control line, up to a
// new page or the end of a unit; 9 MORE = True while lines remain. 1/0.
[[nodiscard]] int spool_page_to_tokens(SpoolJob& job, TokenList* reply);
// The next batch for a label printer: the text lines up to the end of a unit joined into one
// 153 DATA; 9 MORE = True while lines remain. 1/0.
[[nodiscard]] int spool_page_to_text(SpoolJob& job, TokenList* reply);
