// The loaders of the sequential files: line files (one record a line, keyed by a state number)
// and one-line files (one column per state).
#include <cerrno>
#include <cstring>

#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/state_table.h"
#include "taxdata/text_input.h"

namespace taxdata {
namespace {

// Fills the state and customer type tables from fixed-column text files. load_lines hands each
// line with its state number to a store function, while load_columns reads a single line and hands
// out one character per state. A Side carries the error record, directory builder and source name,
// so the same loaders serve the tax and the nexus callers. A failure is recorded there and ends
// the load, and rows stored before it stay in the table.
constexpr int kInputDirectory = 0;
constexpr int kLastState = kStateRows - 1;
static_assert(kLastState == 99, "a two-digit state number indexes the table");

// Where a loader records: the side's error record and directory builder, and its source unit.
struct Side {
  IoErrorRecord& errors;
  DirectoryBuilder directory;
  const char* source;
};

Side tax_side() { return {taxio_last_error(), taxio_get_dir, "taxioseq"}; }
Side nexus_side() { return {netio_last_error(), netio_get_dir, "netioseq"}; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A two-digit number, or -1.
int two_digits(const char* p) {
  // "07" gives 7, while " 7" and "7 " give -1.
  if (!is_digit(p[0]) || !is_digit(p[1])) return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// An open sequential file of QLTIN that records its failures with its full name.
class InputFile {
 public:
  InputFile(const Side& side, const char* base_name) : side_(side), base_name_(base_name) {}

  bool open() {
    if (!side_.directory(base_name_, path_, kInputDirectory)) return false;
    if (stream_.open(path_)) return true;
    fail(io_kind::file, IoOp::opening, __LINE__, 0);
    return false;
  }

  std::size_t read_line(char* field, std::size_t n) { return stream_.read_line(field, n); }
  bool read_ok() const { return !stream_.failed(); }
  int read_errno() const { return stream_.error_number(); }

  bool close(std::uint32_t kind) {
    if (stream_.close()) return true;
    // errno is recorded only for kinds other than data; a data file's close failure carries detail
    // 0.
    fail(kind, IoOp::closing, __LINE__, kind == io_kind::data ? 0 : static_cast<std::uint32_t>(errno));
    return false;
  }

  void fail(std::uint32_t kind, IoOp operation, int line, std::uint32_t detail) {
    side_.errors.set(kind, operation, line, side_.source, path_, detail);
  }

 private:
  // Held by reference, so the Side must outlive this object; a temporary from tax_side() passed to
  // load_lines lives until that call returns.
  const Side& side_;
  const char* base_name_;
  PathBuffer path_ = {};
  TextInput stream_;
};

// A line file: every line starts with (or holds at state_column) a state number of two digits.
struct LineFile {
  const char* name;
  std::size_t width;
  std::size_t state_column;
  bool check_end;                    // a read error before the end fails the load
  std::uint32_t close_kind;
};

// Reads every line of a line file; store(line, state) keeps one line and may refuse it by returning
// a data detail other than 0. before_first runs once the file is open.
template <typename BeforeFirst, typename Store>
bool load_lines(const Side& side, const LineFile& file, BeforeFirst before_first, Store store) {
  InputFile input(side, file.name);
  if (!input.open()) return false;
  // Runs only after the file has opened, so a file that cannot be opened leaves the lists of an
  // earlier load intact.
  before_first();
  // One buffer serves every line, so store must copy what it wants to keep.
  std::vector<char> line(file.width);
  while (input.read_line(line.data(), file.width) != 0) {
    const int state = two_digits(line.data() + file.state_column);
    // store is not called for a bad number and so sees only 0 to 99, each a valid table index.
    const std::uint32_t refused = state < 0 ? data_detail::invalid_state : store(line.data(), state);
    if (refused != 0) {
      input.fail(io_kind::data, IoOp::reading, __LINE__, refused);
      input.close(file.close_kind);
      return false;
    }
  }
  // read_line gives 0 at the end and on a read error alike; read_ok() tells the two apart.
  if (file.check_end && !input.read_ok()) {
    input.fail(io_kind::data, IoOp::reading, __LINE__, data_detail::extra_data);
    input.close(file.close_kind);
    return false;
  }
  return input.close(file.close_kind);
}

constexpr LineFile kTaxstapd{"taxstapd", 80, 0, true, io_kind::data};
constexpr LineFile kTaxcuspd{"taxcuspd", 18, 0, true, io_kind::data};
constexpr LineFile kTaxjurpd{"taxjurpd", 81, 0, true, io_kind::file};
constexpr LineFile kTaxvalzp{"taxvalzp", 81, 0, false, io_kind::file};
// These lines begin with the zip, so the state number is taken from columns 7 and 8.
constexpr LineFile kTaxexczp{"taxexczp", 83, 7, false, io_kind::file};

bool load_states(const Side& side, StateTable& table) {
  return load_lines(side, kTaxstapd, [] {}, [&](const char* line, int state) -> std::uint32_t {
    // A line starting "07CT" sets row 7 with code CT and the name from column 4 on. States without
    // a line keep their old row, and a repeated state takes its last line.
    StateRow& row = table[state];
    row.state_number = static_cast<std::uint32_t>(state);
    std::memcpy(row.alpha_code, line + 2, sizeof row.alpha_code);
    std::memcpy(row.name, line + 4, sizeof row.name);
    row.present = 1;
    return 0;
  });
}

// A rule column: two digits, or blanks for no rule.
bool rule_code(const char* p, std::int32_t& out) {
  // Two blanks and "00" both give 0, but one blank beside a digit is refused.
  if (p[0] == ' ' && p[1] == ' ') {
    out = 0;
    return true;
  }
  const int n = two_digits(p);
  if (n < 0) return false;
  out = n;
  return true;
}

bool load_rules(const Side& side, StateTable& table) {
  return load_lines(side, kTaxjurpd, [] {}, [&](const char* line, int state) -> std::uint32_t {
    // All five codes are parsed before the row is touched, so a bad column leaves that row
    // unchanged. For "0501  02", state 5 gets dest_rule 1, county_rule 0 and city_rule 2.
    std::int32_t rules[5];
    for (int i = 0; i < 5; ++i)
      if (!rule_code(line + 2 + 2 * i, rules[i])) return data_detail::invalid_data;
    StateRow& row = table[state];
    row.dest_rule = rules[0];
    row.county_rule = rules[1];
    row.city_rule = rules[2];
    row.secondary_rule = rules[3];
    row.local_point_rule = rules[4];
    return 0;
  });
}

bool load_zip_ranges(const Side& side, StateTable& table) {
  return load_lines(
      side, kTaxvalzp,
      [&] {
        // Ranges are appended line by line, so without this a second load would add to the first.
        for (StateRow& row : table) row.zip_ranges = {};
      },
      [&](const char* line, int state) -> std::uint32_t {
        ZipRange range;
        std::memcpy(range.from, line + 2, sizeof range.from);
        std::memcpy(range.to, line + 7, sizeof range.to);
        table[state].zip_ranges.push_back(range);
        return 0;
      });
}

bool load_zip_exceptions(const Side& side, StateTable& table) {
  return load_lines(
      side, kTaxexczp,
      [&] {
        for (StateRow& row : table) row.zip_exceptions = {};
      },
      [&](const char* line, int state) -> std::uint32_t {
        ZipCode zip;
        // The whole list is rebuilt on each load in the same way, with the zip copied from column
        // 0.
        std::memcpy(zip.zip, line, sizeof zip.zip);
        table[state].zip_exceptions.push_back(zip);
        return 0;
      });
}

// A one-line file: column k (from 1) belongs to state k.
template <typename Store>
bool load_columns(const Side& side, const char* name, Store store) {
  constexpr std::size_t kWidth = 100;
  InputFile input(side, name);
  if (!input.open()) return false;
  char line[kWidth];
  // Nothing to read is a failure here, whereas in load_lines it is the normal end.
  if (input.read_line(line, kWidth) == 0) {
    input.fail(io_kind::file, IoOp::reading, __LINE__, static_cast<std::uint32_t>(input.read_errno()));
    input.close(io_kind::file);
    return false;
  }
  // State 1 takes line[0] and state 99 takes line[98]; row 0 gets nothing.
  for (int state = 1; state <= kLastState; ++state) store(state, line[state - 1]);
  return input.close(io_kind::file);
}

// Only a capital 'Y' or '1' sets the flag; lower case, blanks and other characters give 0.
std::uint8_t flag(char c) { return c == 'Y' || c == '1' ? 1 : 0; }

}  // namespace

bool taxioseq_load_state_table(StateTable& table) {
  const Side side = tax_side();
  // load_columns starts at state 1, so row 0 gets its cleared values here.
  table[0] = StateRow{};
  // The chain stops at the first file that fails, and the columns already loaded stay in the
  // table.
  return load_states(side, table) &&
         load_columns(side, "taxfrtpd", [&](int s, char c) { table[s].freight_taxable = flag(c); }) &&
         load_columns(side, "taxprizp", [&](int s, char c) { table[s].prizp_flag = flag(c); }) &&
         load_columns(side, "taxbyitm", [&](int s, char c) { table[s].per_item = flag(c); }) &&
         load_columns(side, "taxrntpd", [&](int s, char c) { table[s].rental_letter = c; }) &&
         load_zip_ranges(side, table) && load_zip_exceptions(side, table) && load_rules(side, table);
}

bool taxioseq_load_states(StateTable& table) { return load_states(tax_side(), table); }

bool taxioseq_load_taxjurpd(StateTable& table) { return load_rules(tax_side(), table); }

void taxioseq_free_state_table(StateTable& table) {
  for (StateRow& row : table) {
    // Only the two zip lists are emptied; codes, names, flags and rules remain usable.
    row.zip_ranges = {};
    row.zip_exceptions = {};
  }
}

bool taxioseq_load_taxcuspd(CustomerTypeTable& table) {
  return load_lines(tax_side(), kTaxcuspd, [] {}, [&](const char* line, int state) -> std::uint32_t {
    CustomerTypeRow& row = table[state];
    // The state number is kept as its two characters as well as being the row's index.
    std::memcpy(row.state, line, sizeof row.state);
    std::memcpy(row.types, line + 2, sizeof row.types);
    return 0;
  });
}

// Loads the same file layout as taxioseq_load_states, but with the nexus directory builder and
// error record.
bool netioseq_load_states(StateTable& table) { return load_states(nexus_side(), table); }

}  // namespace taxdata
