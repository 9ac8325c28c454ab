// The job and report parameter cards from outside bytes. The first byte picks the card; the rest
// is its file in QLTIN (or ZIPIN). The toolkit library's GET reads it, and the SET writes the values
// handed out unless it refuses them: a card the SET wrote reads, and written again from what it
// gave it reads back the same. The jobs that read the card themselves check it as they would,
// each giving a message or a selection.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "adminlib/tax_cards.h"
#include "adminlib/zip_cards.h"
#include "jobs/frame/input_file.h"
#include "jobs/frame/product_card.h"
#include "scratch_directory.h"
#include "tax030_card.h"
#include "tax032_card.h"
#include "taxdata/directories.h"
#include "taxdata/state_table.h"

namespace {

using namespace adminlib;

// Aborts rather than using assert, so the checks also hold in a build with NDEBUG, and libFuzzer
// reports the abort as a crash with its input.
void check(bool condition) {
  if (!condition) std::abort();
}

// What a GET hands out, kept whole so that two reads can be compared.
// Zeroed whole, padding too, and compared and copied as bytes.
struct Values {
  // The getters need not fill every field or the bytes after a string's end. Starting from zero
  // makes those bytes equal in any two reads, so the memcmp below sees only what a GET wrote.
  Values() { std::memset(this, 0, sizeof *this); }
  // A memberwise copy need not carry the padding, and operator== compares it too.
  Values(const Values& other) { std::memcpy(this, &other, sizeof *this); }
  bool operator==(const Values& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }

  char all, range, flag, detail, sort, part_city;
  std::int32_t codes_count, state_count;
  char codes[31];
  char states[125];
  char entries[400 * 4];
  AuditReportFlags audit;
  char from_date[9], to_date[9], company[21];
  char card[272];
};

// One row of the table: get and set return false when they refuse, which ends the input quietly,
// and zip sends the file to zipin instead of in.
struct Card {
  const char* file;
  bool zip;
  std::function<bool(Values&)> get;
  std::function<bool(Values&)> set;
  std::function<void()> job;  // the job's own reading, or none
};

// The first dimension of Values::entries (400 * 4 = 1600 bytes). The getter is told this capacity
// and no byte size, so the two must change together.
constexpr std::int32_t kAdminCapacity = 400;

// Empty until set_up assigns it, so nothing may build a path from it before then.
std::filesystem::path& root() {
  static std::filesystem::path path;
  return path;
}

// Filled once by set_up and shared by every later input; product_job hands it to the card check.
taxdata::StateTable& states() {
  static taxdata::StateTable table{};
  return table;
}

// The card's line as the jobs read it.
std::string job_line(const char* name, std::size_t width) {
  // An empty result stands for a file that did not open as well as for a failed read, and the
  // callers take either as no card to check.
  jobframe::InputFile file(name, "fuzz");
  std::string line;
  if (!file.open()) return line;
  if (!jobframe::read_card(file, width, line)) line.clear();
  file.close();
  return line;
}

// Follows a job from card to selection: a non-empty string from the check is its refusal message
// and ends the run, and only an accepted selection is held to the rules below.
void product_job(const char* name, const char* program, int state_count) {
  const std::string line = job_line(name, jobframe::kProductCardWidth);
  if (line.empty()) return;
  jobframe::ProductSelection selection;
  const std::string refused =
      jobframe::check_product_card(line, jobframe::ProductCardRules{program, state_count}, states(), selection);
  if (!refused.empty()) return;
  for (const std::string& code : selection.codes) check(code.size() == 5);
  // Ranges are kept as consecutive pairs of codes, so two ranges make four codes and an odd count
  // would leave one without its partner.
  if (selection.ranges) check(selection.codes.size() % 2 == 0);
  // The answer is not looked at; the call is there to run the lookup over whatever selection the
  // card gave.
  selection.selects("00100", 5);
}

// The lambdas capture by value because they live on in kCards after this call has returned its
// parameters.
Card product(ProductCard kind, const char* file, const char* program, int state_count) {
  return {file, false,
          [kind](Values& v) {
            return get_product_card(kind, &v.all, &v.range, &v.codes_count, v.codes, &v.state_count, v.states,
                                    sizeof v.states, &v.flag);
          },
          [kind](Values& v) {
            return set_product_card(kind, v.all, v.range, v.codes_count, v.codes, v.state_count, v.states,
                                    sizeof v.states, v.flag);
          },
          [file, program, state_count] {
            // The job function is set even for a card without a program, so the test for a null
            // program has to be here and not at the caller's check of card.job.
            if (program != nullptr) product_job(file, program, state_count);
          }};
}

// The first input byte modulo the 14 rows picks one: 17 gives 17 % 14 = 3, taxupdt. Adding or
// moving a row changes which card a saved input reaches.
const Card kCards[] = {
    product(ProductCard::load, "parm006", "TAX006", 62),
    product(ProductCard::update, "parm007", nullptr, 0),
    product(ProductCard::report, "parm008", "TAX008", -62),
    {"taxupdt", false,
     [](Values& v) { return get_tax_update_card(&v.state_count, v.states, sizeof v.states, &v.flag); },
     [](Values& v) { return set_tax_update_card(v.state_count, v.states, sizeof v.states, v.flag); }, nullptr},
    {"parm021", false,
     [](Values& v) { return get_tax_load_card(&v.state_count, v.states, sizeof v.states, &v.flag); },
     [](Values& v) { return set_tax_load_card(v.state_count, v.states, sizeof v.states, v.flag); }, nullptr},
    {"parm025", false, [](Values& v) { return get_admin_code_card(v.entries, &v.codes_count, kAdminCapacity); },
     [](Values& v) { return set_admin_code_card(v.entries, v.codes_count); }, nullptr},
    {"parm022", false,
     [](Values& v) {
       return get_tax_report_card(&v.state_count, v.states, sizeof v.states, &v.detail, &v.sort, &v.flag);
     },
     [](Values& v) {
       return set_tax_report_card(v.state_count, v.states, sizeof v.states, v.detail, v.sort, v.flag);
     },
     nullptr},
    {"parm030", false,
     [](Values& v) {
       return get_audit_report_card(v.audit, v.from_date, v.to_date, v.company, &v.state_count, v.states,
                                    sizeof v.states, &v.flag);
     },
     [](Values& v) {
       return set_audit_report_card(v.audit, v.from_date, v.to_date, v.company, v.state_count, v.states,
                                    sizeof v.states, v.flag);
     },
     [] {
       const std::string line = job_line("parm030", qltreprt::kTax030CardWidth);
       qltreprt::Tax030Card card;
       if (!line.empty() && qltreprt::check_tax030_card(line, card).empty()) {
         for (char type : {'S', 'U', 'R', 'V', 'C'}) card.selects_type(type);
         // Five type letters at most, with the terminator still in place behind them.
         check(card.tax_types[5] == '\0');
       }
     }},
    {"parm032", false, [](Values& v) { return get_audit_query_card(v.card); },
     [](Values& v) { return set_audit_query_card(v.card); },
     [] {
       const std::string line = job_line("parm032", qltreprt::kTax032ToolkitLayout.width);
       qltreprt::Tax032Card card;
       std::string message;
       // Acceptance is the bool here, whereas the tax030 check returns its message and accepts
       // with an empty one.
       if (!line.empty() && qltreprt::check_tax032_card(line, card, message))
         check(card.text.size() >= card.layout.width);
     }},
    {"parm999", false, [](Values& v) { return get_audit999_card(v.card); },
     [](Values& v) { return set_audit999_card(v.card); }, nullptr},
    {"parmz010", true,
     [](Values& v) {
       return get_zip_master_card(ZipMasterCard::load, &v.state_count, v.states, sizeof v.states, &v.flag);
     },
     [](Values& v) {
       return set_zip_master_card(ZipMasterCard::load, v.state_count, v.states, sizeof v.states, v.flag);
     },
     nullptr},
    {"parmz040", true,
     [](Values& v) {
       return get_zip_master_card(ZipMasterCard::update, &v.state_count, v.states, sizeof v.states, &v.flag);
     },
     [](Values& v) {
       return set_zip_master_card(ZipMasterCard::update, v.state_count, v.states, sizeof v.states, v.flag);
     },
     nullptr},
    {"parmz050", true,
     [](Values& v) {
       return get_zip_code_report_card(&v.state_count, v.states, sizeof v.states, &v.sort, &v.part_city, &v.flag);
     },
     [](Values& v) {
       return set_zip_code_report_card(v.state_count, v.states, sizeof v.states, v.sort, v.part_city, v.flag);
     },
     nullptr},
    {"parmz055", true,
     [](Values& v) { return get_zip_range_report_card(&v.state_count, v.states, sizeof v.states, &v.flag); },
     [](Values& v) { return set_zip_range_report_card(v.state_count, v.states, sizeof v.states, v.flag); },
     nullptr},
};

// The Windows directory with QLTTAX.INI and QLTZIP.INI, and the state tables of both sides.
void set_up() {
  // The static runs this once per process. The order matters: directories and environment first,
  // then the INI and state files, then the cache reset, and last the state load that depends on
  // them all.
  static const bool done = [] {
    root() = fuzz::scratch_directory("tax-cards-fuzz");
    for (const char* name : {"registry", "pipes", "in", "out", "temp", "zipin", "zipout"})
      std::filesystem::create_directories(root() / name);
    ::setenv("WINDIR", root().c_str(), 1);
    ::setenv("REGISTRY_DIR", (root() / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root() / "pipes").c_str(), 1);
    ::setenv("BT_PROCDIR", root().c_str(), 1);
    const std::string r = root().string();
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    std::ofstream(root() / "QLTTAX.INI") << "[QLTTAX]\nQLTIN=" << r << "/in\nQLTOUT=" << r << "/out\nQLTTEMP=" << r
                                         << "/temp\n";
    std::ofstream(root() / "QLTZIP.INI") << "[QLTZIP]\nZIPIN=" << r << "/zipin\nZIPOUT=" << r << "/zipout\n";
    // The two sides number states differently: California is 05 here and 06 in zipstapd, New York
    // 33 and 36.
    std::ofstream(root() / "in" / "taxstapd") << "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n";
    std::ofstream(root() / "zipin" / "zipstapd") << "06CACALIFORNIA\n34NJNEW JERSEY\n36NYNEW YORK\n52CNCANADA\n";
    taxdata::reset_directory_caches();
    check(taxdata::taxioseq_load_states(states()));
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  set_up();
  const Card& card = kCards[data[0] % std::size(kCards)];
  const std::filesystem::path path = root() / (card.zip ? "zipin" : "in") / card.file;
  {
    // The inner block closes the stream, so the bytes are on file before the job and the GET open
    // it. An input of one byte leaves an empty card.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  // Runs before any SET, which would replace the outside bytes with a card of the library's own
  // writing.
  if (card.job) card.job();

  Values read;
  if (!card.get(read)) return 0;
  Values given = read;
  if (!card.set(given)) return 0;  // values the writer refuses, as a blank include or exclude mark
  // A fresh zeroed Values, so nothing left from the first read can pass for something the written
  // card gave.
  Values written;
  check(card.get(written));  // a card the writer wrote always reads
  Values again = written;
  check(card.set(again));
  Values back;
  // Compared with the first written card's values, not with those of the outside card: the SET may
  // store these in another form, but what it has written once must stay the same when written
  // again.
  check(card.get(back) && back == written);
  return 0;
}
