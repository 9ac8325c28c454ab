/*
 * Prints a zone chart as a paged text report. The run writes the effective date, the column
 * headings if there are several columns, and then each section after a blank line. Body lines pass
 * through one function that cuts them to the report width, while the pager asks for the page
 * heading through a callback. A line that can't be written returns false up through the callers
 * and stops the report.
 */
#include "ups/charts/zone_chart_report.h"

#include <cstdio>

namespace ups {
namespace {

constexpr int kCellWidth = 12;

class ZoneReport {
 public:
  // The callback captures this, so the object must stay where it was built for as long as pager_
  // is in use. Chart and writer are held by the caller and must outlive the report.
  ZoneReport(const ZoneChart& chart, NameAddress* name_address, ReportWriter& writer)
      : chart_(chart),
        name_address_(name_address),
        pager_(writer, kZoneReportLines, [this](ReportPager& p) { return heading(p); }) {}

  bool run() {
    if (!line("Effective Date: " + chart_.date)) return false;
    if (chart_.columns > 1 && !wrapped("Zone Columns:", chart_.headings)) return false;
    for (const ZoneSection& section : chart_.sections)
      if (!line("") || !this->section(section)) return false;
    return true;
  }

 private:
  // Writes to the pager directly rather than through line(), so a long chart name is not cut to
  // the report width.
  bool heading(ReportPager& pager) {
    char text[64];
    snprintf(text, sizeof text, " -- Page %hd", static_cast<short>(pager.page()));
    return pager.line(chart_.name + text) && pager.line("");
  }

  bool line(const std::string& text) { return pager_.line(text.substr(0, kZoneReportWidth)); }

  // Words after a label, as many to a line as the width allows.
  bool wrapped(const std::string& label, const std::vector<std::string>& words) {
    std::string text = label;
    for (size_t i = 0; i < words.size(); ++i) {
      std::string word = " " + words[i] + (i + 1 < words.size() ? "," : "");
      // A line is flushed only if it already holds a word; a word too long for any line therefore
      // gets its own and is cut by line(). Continuation lines are indented by the label's length.
      if (text.size() + word.size() > static_cast<size_t>(kZoneReportWidth) && text.size() > label.size()) {
        if (!line(text)) return false;
        text = std::string(label.size(), ' ');
      }
      text += word;
    }
    return line(text);
  }

  std::string country(int16_t id) {
    std::optional<std::string> name = name_address_ != nullptr ? name_address_->country_name(id) : std::nullopt;
    return name.value_or("Unknown Country");
  }

  std::string cells(const ZoneData& data) {
    std::string text;
    for (uint8_t index : data) {
      std::string zone = index == kZoneNotServed ? "Not Served" : chart_.zone_name(index).value_or("");
      char cell[32];
      // Cells are padded to 12 characters, so an empty name still keeps later columns aligned. A
      // longer name pushes them right, and the buffer cuts it at 31 characters.
      snprintf(cell, sizeof cell, "%-*s", kCellWidth, zone.c_str());
      text += cell;
    }
    return text;
  }

  bool entry(const std::string& key, const ZoneData& data) {
    char text[64];
    snprintf(text, sizeof text, "    %-28s", key.c_str());
    return line(text + cells(data));
  }

  bool section(const ZoneSection& s) {
    if (s.countries.empty()) {
      if (!line("All Other Countries")) return false;
    } else {
      std::vector<std::string> names;
      for (int16_t id : s.countries) names.push_back(country(id));
      if (!wrapped("Countries:", names)) return false;
    }
    // The types that return here have no separate fallback zones; those that break go on to the
    // "All Other Points" line, which prints the section's own data.
    switch (s.type) {
      case kZoneSectionNotServed: return line("  Not Served");
      case kZoneSectionZones: return line("  Zone:   " + cells(s.data));
      case kZoneSectionPrefixes:
        for (const ZonePrefixBlock& block : s.blocks)
          if (!prefix_block(block)) return false;
        break;
      case kZoneSectionPostalRanges:
        if (!line(std::string("  ZIP/Postal/City Interpreted as a ") + (s.format == 1 ? "Canadian" : "U.K.") +
                  " Postal Code"))
          return false;
        for (const ZoneKeyedData& e : s.entries)
          if (!entry(e.from + "-" + e.to, e.data)) return false;
        break;
      case kZoneSectionCities:
        for (const ZoneKeyedData& e : s.entries)
          if (!entry(e.from, e.data)) return false;
        break;
      case kZoneSectionCountries:
        for (const ZoneKeyedData& e : s.entries)
          if (!entry(country(e.country), e.data)) return false;
        break;
      default: return line("  Zones are Not Used");
    }
    return entry("All Other Points", s.data);
  }

  bool prefix_block(const ZonePrefixBlock& block) {
    char text[160];
    snprintf(text, sizeof text, "  Prefix: %s (%s)", block.prefix.c_str(), block.required ? "Required" : "Optional");
    if (!line(text)) return false;
    std::string rule = "  ";
    // A digit count of 99 stands for all digits. With 3 digits and an optional prefix the sentence
    // reads "The first 3 digits after the prefix, if present, will be looked up in the following
    // table:".
    if (block.digits == 99) {
      rule += "All digits";
    } else {
      snprintf(text, sizeof text, "The first %hd digits", static_cast<short>(block.digits));
      rule += text;
    }
    if (!block.prefix.empty()) rule += " after the prefix";
    if (!block.prefix.empty() && !block.required) rule += ", if present,";
    if (!line(rule + " will be looked up in the following table:")) return false;
    for (const ZonePrefixEntry& e : block.entries) {
      if (block.kind == 2) snprintf(text, sizeof text, "%ld-%ld", static_cast<long>(e.low), static_cast<long>(e.high));
      else snprintf(text, sizeof text, "%ld", static_cast<long>(e.low));
      if (!entry(text, e.data)) return false;
    }
    return true;
  }

  const ZoneChart& chart_;
  NameAddress* name_address_;
  ReportPager pager_;
};

}  // namespace

bool zone_chart_report(const ZoneChart& chart, NameAddress* name_address, ReportWriter& writer) {
  return ZoneReport(chart, name_address, writer).run();
}

}  // namespace ups
