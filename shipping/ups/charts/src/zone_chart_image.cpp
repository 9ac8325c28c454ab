/*
 * Converts a zone chart between its binary image and the ZoneChart structure, in both directions.
 * The reader walks the image front to back: header texts and values, zone names, columns, then
 * sections until the one without countries. Names and column count must come first, because the
 * zone data of every section is measured and checked against them. Sections and prefix blocks
 * carry a 16-bit offset to their end, which the reader uses to move on and the encoder fills in
 * once the content is written. A change to the layout has to be made in both halves.
 */
#include "ups/charts/zone_chart_image.h"

#include "byte_io.h"

namespace ups {
namespace {

// Width codes are 0 for 32 bits, 1 for 16 and 2 for 8. The all-ones value of a width ends a prefix
// table, so it can't be used as an entry's low value.
uint32_t all_ones(uint8_t width) { return width == 0 ? 0xFFFFFFFFu : width == 1 ? 0xFFFFu : 0xFFu; }

bool read_value(ByteReader& r, uint8_t width, uint32_t* value) {
  if (width == 0) return r.u32(value);
  if (width == 1) {
    uint16_t v = 0;
    if (!r.u16(&v)) return false;
    *value = v;
    return true;
  }
  uint8_t v = 0;
  if (!r.u8(&v)) return false;
  *value = v;
  return true;
}

void write_value(ByteWriter& w, uint8_t width, uint32_t value) {
  if (width == 0) w.u32(value);
  else if (width == 1) w.u16(static_cast<uint16_t>(value));
  else w.u8(static_cast<uint8_t>(value));
}

class ChartReader {
 public:
  ChartReader(std::span<const uint8_t> image, ZoneChart* chart) : image_(image), chart_(chart) {}

  // One byte per chart column, each an index into zone_names or kZoneNotServed. An index past the
  // names fails the whole read, so charts that were read hold only indexes that resolve.
  bool data(ByteReader& r, ZoneData* out) {
    if (!r.bytes(chart_->columns, out)) return false;
    for (uint8_t index : *out)
      if (index != kZoneNotServed && index >= chart_->zone_names.size()) return false;
    return true;
  }

  bool prefixes(ByteReader& r, ZoneSection* section) {
    for (;;) {
      int16_t kind = 0;
      if (!r.i16(&kind)) return false;
      // A kind of -1 ends the blocks; the zones for everything the tables don't match follow it
      // directly.
      if (kind == -1) return data(r, &section->data);
      size_t offset_at = r.at();
      uint16_t offset = 0;
      uint8_t required = 0;
      ZonePrefixBlock block;
      block.kind = kind;
      if ((kind != 1 && kind != 2) || !r.u16(&offset) || offset < 2 || !r.u8(&required) || !r.u8(&block.digits) ||
          !r.u8(&block.width) || block.width > 2 || !r.text(&block.prefix))
        return false;
      block.required = required != 0;
      // The offset counts from its own position, not from the end of the field, hence the minimum
      // of 2 above. The block must also end within the section that holds it.
      size_t next = offset_at + offset;
      if (next > r.end()) return false;
      ByteReader entries(image_, r.at(), next);
      for (;;) {
        ZonePrefixEntry entry;
        if (!read_value(entries, block.width, &entry.low)) return false;
        if (entry.low == all_ones(block.width)) break;
        // Only ranges (kind 2) store a high value; for kind 1 the low value is the whole key.
        if (kind == 2 && !read_value(entries, block.width, &entry.high)) return false;
        if (!data(entries, &entry.data)) return false;
        block.entries.push_back(std::move(entry));
      }
      section->blocks.push_back(std::move(block));
      if (!r.seek(next)) return false;
    }
  }

  // Reads postal ranges, cities or countries, which share one shape: entries up to an empty key,
  // then the zones for all other points. The empty key is country 0 or an empty text, so neither
  // can be a real entry.
  bool keyed(ByteReader& r, ZoneSection* section) {
    if (section->type == kZoneSectionPostalRanges && !r.u16(&section->format)) return false;
    for (;;) {
      ZoneKeyedData entry;
      if (section->type == kZoneSectionCountries) {
        if (!r.i16(&entry.country)) return false;
        if (entry.country == 0) break;
      } else {
        if (!r.text(&entry.from)) return false;
        if (entry.from.empty()) break;
        if (section->type == kZoneSectionPostalRanges && !r.text(&entry.to)) return false;
      }
      if (!data(r, &entry.data)) return false;
      section->entries.push_back(std::move(entry));
    }
    return data(r, &section->data);
  }

  bool section(ByteReader& r, ZoneSection* section) {
    for (;;) {
      int16_t id = 0;
      if (!r.i16(&id)) return false;
      if (id == 0) break;
      section->countries.push_back(id);
    }
    size_t offset_at = r.at();
    uint16_t offset = 0;
    // The offset again counts from its own position and covers itself, the flag and the type,
    // which makes 4 the smallest valid value.
    if (!r.u16(&offset) || offset < 4 || offset_at + offset > image_.size() || !r.u8(&section->flag) ||
        !r.u8(&section->type))
      return false;
    size_t next = offset_at + offset;
    ByteReader body(image_, r.at(), next);
    bool ok = true;
    switch (section->type) {
      case kZoneSectionPrefixes: ok = prefixes(body, section); break;
      case kZoneSectionZones: ok = data(body, &section->data); break;
      case kZoneSectionPostalRanges:
      case kZoneSectionCities:
      case kZoneSectionCountries: ok = keyed(body, section); break;
      // Types without a body end up here, and so do unknown ones; the seek below passes over
      // whatever bytes they have.
      default: break;
    }
    return ok && r.seek(next);
  }

  bool chart() {
    ByteReader r(image_);
    uint16_t names_size = 0;
    if (!r.text(&chart_->name) || !r.u16(&chart_->value1) || !r.text(&chart_->text2) || !r.text(&chart_->text3) ||
        !r.text(&chart_->date) || !r.u16(&chart_->value2) || !r.u16(&chart_->value3) || !r.u16(&names_size))
      return false;
    ByteReader names(image_, r.at(), r.at() + names_size);
    if (names.left() < names_size) return false;
    while (names.left() > 0) {
      std::string name;
      if (!names.text(&name)) return false;
      chart_->zone_names.push_back(std::move(name));
    }
    if (!r.seek(r.at() + names_size) || !r.u8(&chart_->columns) || chart_->columns == 0) return false;
    if (chart_->columns > 1) {
      uint16_t headings_size = 0;
      if (!r.u16(&headings_size) || r.left() < headings_size) return false;
      ByteReader headings(image_, r.at(), r.at() + headings_size);
      // The list ends at an empty heading or at the end of its block. The seek that follows relies
      // on the stored size, not on where the list stopped.
      for (std::string heading; headings.text(&heading) && !heading.empty();) chart_->headings.push_back(heading);
      if (!r.seek(r.at() + headings_size)) return false;
    }
    if (!r.u8(&chart_->extra)) return false;
    for (;;) {
      ZoneSection s;
      if (!section(r, &s)) return false;
      // A section with no country ids applies to all remaining countries and ends the chart. It
      // has to be tested before the move empties s.
      bool last = s.countries.empty();
      chart_->sections.push_back(std::move(s));
      if (last) return true;
    }
  }

 private:
  std::span<const uint8_t> image_;
  ZoneChart* chart_;
};

void write_keyed(ByteWriter& w, const ZoneSection& section) {
  if (section.type == kZoneSectionPostalRanges) w.u16(section.format);
  for (const ZoneKeyedData& entry : section.entries) {
    if (section.type == kZoneSectionCountries) {
      w.u16(static_cast<uint16_t>(entry.country));
    } else {
      w.text(entry.from);
      if (section.type == kZoneSectionPostalRanges) w.text(entry.to);
    }
    w.bytes(entry.data);
  }
  if (section.type == kZoneSectionCountries) w.u16(0);
  else w.text("");
  w.bytes(section.data);
}

void write_prefixes(ByteWriter& w, const ZoneSection& section) {
  for (const ZonePrefixBlock& block : section.blocks) {
    w.u16(static_cast<uint16_t>(block.kind));
    size_t offset_at = w.size();
    w.u16(0);
    w.u8(block.required ? 1 : 0);
    w.u8(block.digits);
    w.u8(block.width);
    w.text(block.prefix);
    for (const ZonePrefixEntry& entry : block.entries) {
      write_value(w, block.width, entry.low);
      if (block.kind == 2) write_value(w, block.width, entry.high);
      w.bytes(entry.data);
    }
    write_value(w, block.width, all_ones(block.width));
    // The offset field was written as 0 and is filled in now that the block's length is known,
    // counted from the field itself as the reader expects.
    w.put16(offset_at, static_cast<uint16_t>(w.size() - offset_at));
  }
  // Read back as a signed 16-bit value this is -1, the end of the blocks.
  w.u16(0xFFFF);
  w.bytes(section.data);
}

}  // namespace

std::optional<std::string> ZoneChart::zone_name(uint8_t index) const {
  if (index >= zone_names.size()) return std::nullopt;
  const std::string& name = zone_names[index];
  // A name starting with '!' stays a valid zone but displays as empty text. An index without a
  // name gives nullopt instead, so callers can tell the two apart.
  return !name.empty() && name[0] == '!' ? std::string() : name;
}

std::optional<ZoneChart> zone_chart_read(std::span<const uint8_t> image) {
  ZoneChart chart;
  chart.columns = 0;
  ChartReader reader(image, &chart);
  if (!reader.chart()) return std::nullopt;
  return chart;
}

std::vector<uint8_t> zone_chart_encode(const ZoneChart& chart) {
  ByteWriter w;
  w.text(chart.name);
  w.u16(chart.value1);
  w.text(chart.text2);
  w.text(chart.text3);
  w.text(chart.date);
  w.u16(chart.value2);
  w.u16(chart.value3);
  ByteWriter names;
  for (const std::string& name : chart.zone_names) names.text(name);
  w.u16(static_cast<uint16_t>(names.size()));
  w.bytes(names.out);
  w.u8(chart.columns);
  if (chart.columns > 1) {
    ByteWriter headings;
    for (const std::string& heading : chart.headings) headings.text(heading);
    headings.text("");
    w.u16(static_cast<uint16_t>(headings.size()));
    w.bytes(headings.out);
  }
  w.u8(chart.extra);
  for (const ZoneSection& section : chart.sections) {
    for (int16_t id : section.countries) w.u16(static_cast<uint16_t>(id));
    w.u16(0);
    // The offset is patched at the end of the loop body. For a plain zones section with three
    // columns it becomes 2 + 1 + 1 + 3 = 7: the field, flag, type and one byte per column.
    size_t offset_at = w.size();
    w.u16(0);
    w.u8(section.flag);
    w.u8(section.type);
    switch (section.type) {
      case kZoneSectionPrefixes: write_prefixes(w, section); break;
      case kZoneSectionZones: w.bytes(section.data); break;
      case kZoneSectionPostalRanges:
      case kZoneSectionCities:
      case kZoneSectionCountries: write_keyed(w, section); break;
      default: break;
    }
    w.put16(offset_at, static_cast<uint16_t>(w.size() - offset_at));
  }
  return w.out;
}

}  // namespace ups
