/*
 * Turns the old discount rows that shipper records still point to into chart source text, one new
 * file per shipper. For a shipper with a nonzero old id, the rows are read from the resource of
 * that id, regrouped by service, written out, and the id is then zeroed and the table saved. The
 * first failure stops the run with a message, and shippers further down the table keep their ids.
 */
#include "ups_discount_conversion.h"

#include <fcntl.h>

#include <cinttypes>
#include <cstring>
#include <vector>

#include "foundation/tables/shipper_record.h"
#include "platform/os.h"
#include "ups/data/old_discount_row.h"

namespace ups {
namespace {

// Rows are copied straight out of the resource bytes, so any padding in the struct would shift
// every row after the first.
static_assert(sizeof(OldDiscountRow) == kOldDiscountRowSize);

struct ServiceMask {
  uint16_t mask;  // also the service's id
  const char* key;
};
constexpr ServiceMask kMasks[] = {{1, "GND"}, {2, "NDA"}, {4, "2DA"}, {8, "3DA"}};

// A field filled to its full width has no terminator, so the search for one stops at the field's
// size.
std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string range_text(const OldDiscountRow& row) {
  std::string start = text_of(row.range_start, sizeof row.range_start);
  std::string end = text_of(row.range_end, sizeof row.range_end);
  // Both ends blank gives an empty range; with only one blank the dash stays, so the range is open
  // on that side.
  if (blank(start) && blank(end)) return "";
  return start + "-" + end;
}

std::string pounds(int32_t thousandths) {
  // A negative weight stands for no limit on that side and prints as nothing, while 1500 prints as
  // "1.500". A row from 1500 with a negative highest therefore reads "1.500-".
  if (thousandths < 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%03ld", static_cast<long>(thousandths / 1000),
                static_cast<long>(thousandths % 1000));
  return text;
}

std::string weight_text(const OldDiscountRow& row) {
  std::string low = pounds(row.lowest), high = pounds(row.highest);
  if (low.empty() && high.empty()) return "";
  return low + "-" + high;
}

std::string discount_text(const OldDiscountRow& row) {
  char text[48];
  // The discount is held in hundredths: 1250 prints as "12.50", or as "12.50% Total" when percent
  // is set and of_base is zero.
  std::snprintf(text, sizeof text, "%lu.%02lu", static_cast<unsigned long>(row.discount / 100),
                static_cast<unsigned long>(row.discount % 100));
  std::string result = text;
  if (row.percent != 0) result += "%";
  if (row.of_base == 0) result += " Total";
  return result;
}

// The source text of one shipper's rows; empty when no row names one of the four services.
std::string source_of(const std::vector<OldDiscountRow>& rows, const foundation::ServiceInfo& services,
                      const std::string& shipper) {
  std::string out;
  for (const ServiceMask& service : kMasks) {
    bool first = true;
    for (const OldDiscountRow& row : rows) {
      // The services field is a bit mask, so one row can appear in several sections: a value of 5
      // puts it under both GND and 2DA.
      if ((row.services & service.mask) == 0) continue;
      // The heading waits for the first matching row, which keeps the text empty when there is
      // nothing to convert.
      if (out.empty()) out = "/* Discounts for shipper " + shipper + " */\n";
      if (first) {
        const foundation::ServiceEntry* entry = services.find(static_cast<int16_t>(service.mask));
        out += "\n/* ************************************************ */\n\n";
        out += "[start]    discounts\n";
        out += "[name]     " + (entry != nullptr ? entry->name() : std::string()) + "\n";
        out += std::string("[service]  ") + service.key + "\n";
        first = false;
      }
      out += "\n/* " + text_of(row.name, sizeof row.name) + " */\n";
      if (row.kind == kOldDiscountByZone) {
        out += "[zone]     " + range_text(row) + "\n";
      } else if (row.kind == kOldDiscountByPostal) {
        out += "[country]  UNITED_STATES\n";
        out += "[postal]   " + range_text(row) + "\n";
      }
      out += "[weight]   " + weight_text(row) + "\n";
      out += "[discount] " + discount_text(row) + "\n";
    }
    // A service that no row names never opened a section, so it gets no end mark either.
    if (!first) out += "\n[end]\n";
  }
  return out;
}

enum class Made { kWritten, kExists, kFailed };

// Created exclusively, so that a file left from an earlier run is never overwritten.
Made write_new_file(const std::string& path, const std::string& text) {
  const platform::OsCalls& os = platform::os();
  int fd = os.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Made::kExists : Made::kFailed;
  bool ok = platform::write_all(fd, text.data(), text.size()) && os.fsync(fd) == 0;
  if (os.close(fd) != 0) ok = false;
  // A partly written file is removed; if it stayed, the exclusive create would refuse the next
  // attempt.
  if (!ok) os.unlink(path.c_str());
  return ok ? Made::kWritten : Made::kFailed;
}

}  // namespace

int ups_convert_old_discounts(foundation::ResourceAccess& resources, foundation::ShipperTable& shippers,
                              const foundation::ServiceInfo& services, const std::string& directory,
                              std::string* message) {
  constexpr size_t kOldTableAt = offsetof(foundation::UpsShipperRecord, old_discount_table);
  // Records too short to hold the 16-bit old id have nothing to convert, which counts as success.
  if (shippers.record_size < kOldTableAt + 2) return 1;
  for (size_t n = 0; n < shippers.count(); ++n) {
    uint8_t* record = shippers.record(n);
    int16_t old_id;
    std::memcpy(&old_id, record + kOldTableAt, sizeof old_id);
    if (old_id == 0) continue;
    std::vector<OldDiscountRow> rows;
    if (std::optional<std::vector<uint8_t>> bytes = resources.read(old_id)) {
      // Only whole rows are taken: 150 bytes give two rows of 73, and the last 4 bytes are
      // ignored.
      rows.resize(bytes->size() / kOldDiscountRowSize);
      if (!rows.empty()) std::memcpy(rows.data(), bytes->data(), rows.size() * kOldDiscountRowSize);
    }
    const std::string shipper = text_of(reinterpret_cast<const char*>(record) + offsetof(foundation::ShipperHead, symbol),
                                        sizeof(foundation::ShipperHead::symbol));
    const std::string text = source_of(rows, services, shipper);
    if (!text.empty()) {
      char name[32];
      // The number is the shipper's place in the table counted from 1, so the record at index 2
      // gets DISC3.DAT.
      std::snprintf(name, sizeof name, "DISC%zu.DAT", n + 1);
      const Made made = write_new_file(directory + "/" + name, text);
      if (made != Made::kWritten) {
        *message = "Old style discounts were found for shipper " + shipper +
                   ".  However, the discount bulk load file, \"" + name + "\", could not be " +
                   (made == Made::kExists ? "built.  It already exists." : "opened.");
        return 0;
      }
    }
    // Zero is what the loop skips, so a converted shipper is passed over next time. The id is
    // cleared only after the file is complete, and saving inside the loop keeps finished shippers
    // done if a later one fails.
    std::memset(record + kOldTableAt, 0, 2);
    if (!foundation::shp_save_table(resources, shippers)) {
      *message = "Unable to save the shipper information.";
      return 0;
    }
  }
  return 1;
}

}  // namespace ups
