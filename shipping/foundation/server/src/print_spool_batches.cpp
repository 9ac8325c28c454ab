// Sending a spool job's lines in batches.
#include <string>
#include <string_view>

#include "foundation/server/print_spool.h"
#include "platform/os.h"
#include "foundation/ipc/tm_request_tokens.h"

namespace {

constexpr char kControlMark = 0x10;
constexpr size_t kChunk = 512;  // holds any line: a margin and a text of at most 204 each, and CR-LF

struct SpoolLine {
  bool control = false;
  uint8_t code = 0;
  std::string text;
};

// Reads the line at the job's read place and moves past it. false when it cannot be read whole.
bool read_line(SpoolJob& job, SpoolLine& line) {
  char chunk[kChunk];
  const long left = job.bytes_written - job.bytes_sent;
  const size_t want = static_cast<size_t>(left) < sizeof chunk ? static_cast<size_t>(left) : sizeof chunk;
  if (job.handles[0] < 0 || !platform::pread_all(job.handles[0], chunk, want, job.bytes_sent)) return false;
  const std::string_view bytes(chunk, want);
  // A control line is its mark and code, whatever the code byte is.
  const size_t end = (want >= 4 && bytes[0] == kControlMark) ? 2 : bytes.find("\r\n");
  if (end == std::string_view::npos || end + 2 > want) return false;
  line.control = bytes[0] == kControlMark;
  line.code = line.control ? static_cast<uint8_t>(bytes[1]) : 0;
  line.text.assign(line.control ? std::string_view() : bytes.substr(0, end));
  job.bytes_sent += static_cast<long>(end + 2);
  return true;
}

void more_if_left(const SpoolJob& job, TokenList* reply) {
  if (job.bytes_sent < job.bytes_written) trn_tokens::add_boolean(reply, trn_tokens::kMore, true);
}

}  // namespace

int spool_page_to_tokens(SpoolJob& job, TokenList* reply) {
  SpoolLine line;
  while (job.bytes_sent < job.bytes_written) {
    const bool first_of_job = job.bytes_sent == 0;
    if (!read_line(job, line)) return 0;
    if (!line.control) {
      trn_tokens::add_text(reply, trn_tokens::kData, line.text.c_str());
      continue;
    }
    if (line.code != kSpoolEndOfUnit) trn_tokens::add_short(reply, trn_tokens::kPrintCmd, 0, line.code);
    if ((line.code == kSpoolNewPage || line.code == kSpoolEndOfUnit) && !first_of_job) break;
  }
  more_if_left(job, reply);
  return 1;
}

int spool_page_to_text(SpoolJob& job, TokenList* reply) {
  std::string unit;
  SpoolLine line;
  while (job.bytes_sent < job.bytes_written) {
    if (!read_line(job, line)) return 0;
    if (line.control && line.code == kSpoolEndOfUnit) break;
    if (!line.control) unit += line.text + "\r\n";
  }
  trn_tokens::add_text(reply, trn_tokens::kData, unit.c_str());
  more_if_left(job, reply);
  return 1;
}
