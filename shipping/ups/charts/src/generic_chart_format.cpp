/*
 * Holds the table that ties source commands to row codes, and decodes a compiled image into a
 * GenericChart. The image has a zero-terminated name and date, a 16-bit zone count, the zone
 * names, and then rows of a 32-bit key with 32-bit values, closed by key 0; numbers are stored low
 * byte first. A positive key is a weight in thousandths, a negative one a code from the table. The
 * compiler, the lookup and the report rely on the same table, so changing a value count changes
 * how stored images are read.
 */
#include "ups/charts/generic_chart_format.h"

#include <strings.h>

#include "ups/charts/chart_commands.h"

namespace ups {
namespace {

// The columns are command, stored code, values per row (0 for one per zone), decimals of the
// values and report label. The rate lookup indexes values by position, for example four of them
// for kGenericDvMin, so a count cannot shrink without changing the lookup. The kilogram mark has
// no entry because it carries no values and the reader treats it apart.
constexpr GenericCodeInfo kCodes[] = {
    {kCmdDuty, kGenericDuty, 0, 2, "Dutiable Fee"},
    {kCmdLetter, kGenericLetter, 0, 2, "Letter"},
    {kCmdPak, kGenericPak, 0, 2, "Pak"},
    {kCmdBox, kGenericBox, 0, 2, "Box"},
    {kCmdTube, kGenericTube, 0, 2, "Tube"},
    {kCmdAddl, kGenericAddl, 0, 2, "Ea additional"},
    {kCmdCwt, kGenericCwt, 0, 2, "Hundredweight"},
    {kCmdMaxWt, kGenericMaxWt, 1, 3, "Maximum weight (lb.)"},
    {kCmdCod, kGenericCod, 2, 2, "COD Fee"},
    {kCmdAod, kGenericAod, 1, 2, "Acknowledgement of delivery"},
    {kCmdHaz, kGenericHaz, 1, 2, "Hazardous materials"},
    {kCmdIns, kGenericIns, 4, 2, "Insurance / Declared value"},
    {kCmdAddlHand, kGenericAddlHand, 1, 2, "Additional handling"},
    {kCmdCallTag, kGenericCallTag, 1, 2, "Call tag"},
    {kCmdSatDel, kGenericSatDel, 1, 2, "Saturday delivery"},
    {kCmdDimWt, kGenericDimWt, 1, 0, "Dimensional weight divisor"},
    {kCmdOversize, kGenericOversize, 1, 2, "Oversize"},
    {kCmdOverZone, kGenericOverZone, 0, 2, "Over zone"},
    {kCmdMinChg, kGenericMinChg, 0, 2, "Min. charge"},
    {kCmdOffshore, kGenericOffshore, 2, 2, "Offshore"},
    {kCmdResidential, kGenericResidential, 1, 2, "Residential"},
    {kCmdCodBundle, kGenericCodBundle, 4, 2, "COD bundle"},
    {kCmdBeyondBase, kGenericBeyondBase, 0, 2, "Beyond base"},
    {kCmdBeyondWt, kGenericBeyondWt, 0, 2, "Beyond weight"},
    {kCmdBeyondChg, kGenericBeyondChg, 0, 2, "Beyond charge"},
    {kCmdDvMin, kGenericDvMin, 4, 2, "Declared value minimum"},
    {kCmdMetro, kGenericMetro, 3, 2, "Metro fee"},
    {kCmdHazAccess, kGenericHazAccess, 1, 2, "Hazardous accessible"},
    {kCmdRateMethod, kGenericRateMethod, 1, 0, "Rating method"},
    {kCmdMinAvgWt, kGenericMinAvgWt, 1, 3, "Minimum average weight"},
    {kCmdWtBrk, kGenericWtBrk, 1, 3, "Weight break"},
    {kCmdBeyond, kGenericBeyond, 1, 2, "Beyond"},
    {kCmdWeekend, kGenericWeekend, 2, 2, "Weekend"},
};

// Reads the image from front to back with bounds checks. A read that does not fit returns false
// and leaves the position where it was. at_ stays within the size, so left() cannot wrap.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t left() const { return bytes_.size() - at_; }
  // Needs a zero byte before the end of the image; text that runs to the end without one is
  // refused.
  bool text(std::string* out) {
    for (size_t i = at_; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) {
        out->assign(reinterpret_cast<const char*>(bytes_.data()) + at_, i - at_);
        at_ = i + 1;
        return true;
      }
    }
    return false;
  }
  bool u16(uint16_t* out) {
    if (bytes_.size() - at_ < 2) return false;
    *out = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool i32(int32_t* out) {
    if (bytes_.size() - at_ < 4) return false;
    uint32_t v = 0;
    // Starts with the highest byte: 88 13 00 00 (hex) becomes 0x1388, or 5000, the key of a 5
    // pound row. The shifts are done unsigned and the sign appears in the final cast.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at_ + i];
    *out = static_cast<int32_t>(v);
    at_ += 4;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace

// Returns null for a command without a row code. The pointer refers to the constant table and
// stays valid.
const GenericCodeInfo* generic_code_for_command(int command) {
  for (const GenericCodeInfo& info : kCodes)
    if (info.command == command) return &info;
  return nullptr;
}

const GenericCodeInfo* generic_code_info(int32_t code) {
  for (const GenericCodeInfo& info : kCodes)
    if (info.code == code) return &info;
  return nullptr;
}

std::optional<size_t> GenericChart::zone_column(const std::string& zone) const {
  // A single unnamed zone means the chart does not depend on the zone, so each request gets column
  // 0.
  if (zones.size() == 1 && zones[0].empty()) return 0;
  for (size_t i = 0; i < zones.size(); ++i)
    if (strcasecmp(zones[i].c_str(), zone.c_str()) == 0) return i;
  return std::nullopt;
}

std::optional<GenericChart> generic_chart_read(std::span<const uint8_t> image) {
  Reader reader(image);
  GenericChart chart;
  uint16_t zone_count = 0;
  // Every zone name takes a byte at least, so a count beyond the image is damage, not a size.
  if (!reader.text(&chart.name) || !reader.text(&chart.date) || !reader.u16(&zone_count) || zone_count == 0 ||
      zone_count > reader.left())
    return std::nullopt;
  chart.zones.resize(zone_count);
  for (std::string& zone : chart.zones)
    if (!reader.text(&zone)) return std::nullopt;
  // The kilogram mark counts as such just in front of the first row.
  bool first = true;
  for (;;) {
    int32_t key = 0;
    // Running out of bytes before key 0 means a truncated image, and the rows read so far are
    // discarded.
    if (!reader.i32(&key)) return std::nullopt;
    if (key == 0) return chart;
    if (key == kGenericKilograms && first) {
      chart.kilograms = true;
      first = false;
      continue;
    }
    first = false;
    // Weight rows and codes with a table count of 0 have one value per zone; other codes have
    // their own count, whatever the number of zones.
    size_t count = zone_count;
    if (key < 0) {
      const GenericCodeInfo* info = generic_code_info(key);
      if (info == nullptr) return std::nullopt;
      if (info->values != 0) count = static_cast<size_t>(info->values);
    }
    // Tested before the resize, so that a damaged image cannot ask for more memory than its own
    // size justifies. With 3 zones at least 12 bytes must be left.
    if (count > reader.left() / 4) return std::nullopt;
    GenericRow row;
    row.key = key;
    row.values.resize(count);
    for (int32_t& value : row.values)
      if (!reader.i32(&value)) return std::nullopt;
    chart.rows.push_back(std::move(row));
  }
}

}  // namespace ups
