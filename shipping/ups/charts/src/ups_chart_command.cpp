/*
 * Compiles the text of a UPS chart, one command per call, into the binary image that the chart
 * readers parse. START looks up the chart key, clears the state left by an earlier chart and fixes
 * the kind; each later command then goes to the rate, charges or discount handler for that kind.
 * The handlers enforce the order of commands through command.previous and through members that
 * live between calls, such as zone_count_, previous_end_ and pending_. A handler returns 0 when
 * the command is taken, or 1 with the reason in message. END leads to finish, which hands the
 * image to the sink.
 */
#include "ups/charts/ups_chart_command.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/base/date.h"
#include "foundation/base/error_table.h"
#include "foundation/base/number_text.h"
#include "ups/charts/chart_commands.h"
#include "ups/charts/number_text.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/charts/weight_text.h"

namespace ups {
namespace {

constexpr int16_t kFileWriteFailure = 50;
constexpr int kDateLayout = 5;

// Returns 1, the failure code of the command handlers, so a caller can fill the message and leave
// in one statement.
int reject(std::string& message, const char* text, long line) {
  message = chart_line_message(text, line);
  return 1;
}

// The count is cast to short to match %hd; callers pass the number of values the line should have
// had, not the number found.
int reject_count(std::string& message, size_t count, long line) {
  char text[64];
  snprintf(text, sizeof text, "Must contain %hd values", static_cast<short>(count));
  return reject(message, text, line);
}

std::string trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Only ASCII digits pass and empty text fails, so a sign, a decimal point or a blank makes the
// text invalid.
bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool has_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whole pounds of a UPS weight/rate line.
bool parse_pounds(std::string_view text, int32_t* pounds) {
  // The length limit comes before strtol, so the number has at most five digits and cannot
  // overflow a long. Leading zeros count towards it: 000012 is refused although its value is
  // small.
  if (!is_digits(text) || text.size() > 5) return false;
  long value = std::strtol(std::string(text).c_str(), nullptr, 10);
  if (value > kMaxChartPounds) return false;
  *pounds = static_cast<int32_t>(value);
  return true;
}

// "a-b", "b" or "a-": the start when given, the end (0 when missing).
struct PoundRange {
  // "5" gives has_start false and end 5; "5-" gives start 5 and end 0; "1-5" gives both. has_start
  // is separate because 0 is a valid written start.
  bool has_start = false;
  int32_t start = 0;
  int32_t end = 0;
  // A written 0 cannot be told from a missing end, so "0" and "5-0" are open too.
  bool open() const { return end == 0; }
  // A bare weight stands for itself here: "5" yields 5, as does "5-9".
  int32_t first() const { return has_start ? start : end; }
};

// Without a dash the whole word is the end and the start stays absent. A lone "-" succeeds as an
// open range whose first() is 0. Which of these forms are allowed is left to the caller, as it
// depends on the chart.
bool parse_pound_range(std::string_view word, PoundRange* range) {
  size_t dash = word.find('-');
  std::string_view start = dash == std::string_view::npos ? std::string_view() : word.substr(0, dash);
  std::string_view end = dash == std::string_view::npos ? word : word.substr(dash + 1);
  if (end.find('-') != std::string_view::npos) return false;
  if (!start.empty()) {
    if (!parse_pounds(start, &range->start)) return false;
    range->has_start = true;
  }
  return end.empty() || parse_pounds(end, &range->end);
}

// Reads the words from index from onwards; the weight lines pass 1 to skip the weight. Values
// found before a bad word stay in the vector, so callers must drop it when this returns false. The
// count is not checked here.
bool plain_values(const std::vector<std::string>& words, size_t from, std::vector<int32_t>* values) {
  for (size_t i = from; i < words.size(); ++i) {
    if (!num_is_value(words[i])) return false;
    values->push_back(foundation::num_parse_scaled(words[i], 2));
  }
  return true;
}

// A slash marks a "rate/minimum" pair. from must not exceed words.size(), since it is added to
// begin() unchecked; callers that pass 1 have already made sure there is a first word.
bool any_minimum(const std::vector<std::string>& words, size_t from) {
  return std::any_of(words.begin() + static_cast<long>(from), words.end(),
                     [](const std::string& w) { return w.find('/') != std::string::npos; });
}

// "a-b" split at its one dash; a text without one is a..a.
bool split_range(std::string_view text, std::string* from, std::string* to) {
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    *from = *to = trim(text);
    return true;
  }
  // A second dash makes the split ambiguous, so it is refused; postal codes, which may hold
  // dashes, go through postal_range instead. An end with no text comes back empty, which the
  // callers treat as open.
  if (text.find('-', dash + 1) != std::string_view::npos) return false;
  *from = trim(text.substr(0, dash));
  *to = trim(text.substr(dash + 1));
  return true;
}

// Clears the whole field first, then copies at most size - 1 bytes, so a terminator always remains
// and longer text is cut. size must be at least 1, or the subtraction wraps.
void copy_field(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Rows go into the image as the raw bytes of their struct, and the readers copy them back the same
// way. Changing the layout of a row struct therefore changes the stored format.
void append_row(ChartImage& image, const void* row, size_t size) { image.append(row, size); }

}  // namespace

// START is handled ahead of the switch because it is the command that sets kind_, and it may begin
// a new chart at any point, even when the former one never reached END.
int UpsChartCompiler::operator()(const ChartCommand& command, ChartImage& image, std::string& message) {
  if (command.id == kCmdStart) return start(command, image, message);
  switch (kind_) {
    case kChartRate: return rate_command(command, image, message);
    case kChartAdditionalCharges: return charges_command(command, image, message);
    case kChartDiscounts: return discount_command(command, image, message);
    default: return reject(message, "Invalid command", command.line);
  }
}

int UpsChartCompiler::start(const ChartCommand& command, ChartImage& image, std::string& message) {
  // Cleared before the key is checked, so a refused START does not leave the former chart's kind
  // in force.
  kind_ = 0;
  const UpsChartKey* key = ups_chart_key(trim(command.argument));
  // The sink has a say as well: a known key is still refused when its kind is not one the sink
  // stores, as with CHARGES or DISCOUNTS and StandardChartSink.
  if (key == nullptr || !sink_.accepts(key->kind)) return reject(message, "Invalid parameter on START command", command.line);
  kind_ = key->kind;
  chart_id_ = key->chart_id;
  rows_ = key->rows;
  // The charges chart takes no NAME command, so its name is fixed here; the other kinds start
  // empty and get theirs from NAME.
  name_ = kind_ == kChartAdditionalCharges ? kAdditionalChargesName : "";
  book_ = false;
  zone_count_ = 0;
  any_line_ = false;
  previous_end_ = 0;
  tier_ = 0;
  tier_lines_ = 0;
  charges_ = 0;
  service_ = 0;
  pending_ = Pending{};
  image.clear();
  // Only a rate image has a header. Charges and discount images are nothing but rows, and four
  // extra bytes at the front would shift every row for their readers.
  if (kind_ == kChartRate) image.append32(0);  // the date, set by DATE
  return 0;
}

// Accepts START, NAME, DATE, RATEMETHOD and ZONES in exactly that order, then the letter, tier and
// weight rows, then END. The image grows in the same order: date, name, zone names, an empty text,
// the rows and kRowEnd. ups_rate_chart_read relies on this sequence, so an append must not move
// without a matching change there.
int UpsChartCompiler::rate_command(const ChartCommand& command, ChartImage& image, std::string& message) {
  const long line = command.line;
  std::vector<std::string> words = chart_value_words(command.argument);
  switch (command.id) {
    case kCmdName:
      if (command.previous != kCmdStart) return reject(message, "NAME must be first command", line);
      // A longer name is cut to kChartNameMax without an error, and the same cut text goes into
      // the image and to the sink.
      name_ = std::string(command.argument.substr(0, kChartNameMax));
      image.append_text(name_);
      return 0;
    case kCmdDate: {
      if (command.previous != kCmdName) return reject(message, "DATE must be second command", line);
      foundation::DateLong date = foundation::date_parse(kDateLayout, std::string(command.argument).c_str());
      // A result of 0 is taken as a failed parse.
      if (date == 0) return reject(message, "Invalid command", line);
      // Overwrites the four bytes that START set aside at offset 0; appending here would put the
      // date behind the name.
      image.put32(0, static_cast<int32_t>(date));
      return 0;
    }
    case kCmdRateMethod:
      if (command.previous != kCmdDate) return reject(message, "RATEMETHOD must be third command", line);
      if (words.size() != 1 || (words[0] != "BOOK" && words[0] != "DISCOUNT"))
        return reject(message, "RATEMETHOD must be either BOOK or DISCOUNT", line);
      // Passed on by finish as replaces_standard, which ShipperChartSink turns into a flag on the
      // table row; it is not part of the image.
      book_ = words[0] == "BOOK";
      return 0;
    case kCmdZones:
      if (command.previous != kCmdRateMethod) return reject(message, "ZONES must be fourth command", line);
      if (words.empty()) return reject(message, "Invalid zones", line);
      for (const std::string& zone : words) image.append_text(zone);
      // The empty text ends the zone list. The image holds no zone count, so the reader finds the
      // end by this marker.
      image.append_text("");
      // Sets the number of values that each following rate row must carry; the reader likewise
      // takes the row length from the number of zones.
      zone_count_ = words.size();
      return 0;
    case kCmdLetter: {
      if ((rows_ & kRowsLetter) == 0) return reject(message, "Letter rates are not allowed for this service", line);
      if (command.previous != kCmdZones) return reject(message, "LETTER must be fifth command", line);
      if (any_minimum(words, 0)) return reject(message, "Rates with minimums are not allowed", line);
      std::vector<int32_t> values;
      // The values are checked in full before the first append, so a rejected line leaves no
      // partial row in the image.
      if (!plain_values(words, 0, &values) || values.size() != zone_count_) return reject_count(message, zone_count_, line);
      image.append16(kRowLetter);
      for (int32_t value : values) image.append32(value);
      return 0;
    }
    case kCmdCod: return reject(message, "COD is only a valid command for the Additional Charges chart", line);
    case kCmdHaz: return reject(message, "HAZ is only a valid command for the Additional Charges chart", line);
    case kCmdSatDel: return reject(message, "SATDEL is only a valid command for the Additional Charges chart", line);
    case kCmdTier: {
      if ((rows_ & kRowsTiers) == 0) return reject(message, "Tiers are not allowed for this service", line);
      if (command.previous != kCmdZones && command.previous != kCmdWeight)
        return reject(message, "TIER command must follow ZONES or WEIGHT command", line);
      // A tier may only be left once its last line was open-ended. any_line_ lets the first TIER
      // pass, when there is no earlier line to judge.
      if (any_line_ && previous_end_ != -1)
        return reject(message, "Previous weight/rate line did not cover all weights", line);
      // One digit from 1 to 7. Tier 0 has to stay invalid, because weight_line reads tier_ == 0 as
      // no TIER command seen yet.
      if (words.size() != 1 || !is_digits(words[0]) || words[0].size() > 1 || words[0][0] < '1' || words[0][0] > '7')
        return reject(message, "Invalid tier", line);
      tier_ = words[0][0] - '0';
      tier_lines_ = 0;
      return 0;
    }
    case kCmdWeight: return weight_line(command, image, message);
    case kCmdEnd:
      if (command.previous != kCmdWeight) return reject(message, "END command must follow rate/weight data", line);
      // Charts with tiers or minimums must finish with an open-ended line, so that no weight is
      // left without a rate. A chart with plain rows, such as GND_COM, may stop at its last listed
      // weight.
      if ((rows_ & (kRowsTiers | kRowsMinimums)) != 0 && previous_end_ != -1)
        return reject(message, "Previous weight/rate line did not cover all weights", line);
      image.append16(kRowEnd);
      return finish(command, image, message);
    default: return reject(message, "Invalid command", line);
  }
}

// Checks one weight line against the lines before it and appends one row. Tier charts branch off
// to tier_line; the rest become a minimums row or a plain row, depending on whether a rate holds a
// slash. State changes only after the row is accepted.
int UpsChartCompiler::weight_line(const ChartCommand& command, ChartImage& image, std::string& message) {
  const long line = command.line;
  const int previous = command.previous;
  if (previous != kCmdZones && previous != kCmdLetter && previous != kCmdWeight && previous != kCmdTier)
    return reject(message, "Weight/rate line not in correct location", line);
  std::vector<std::string> words = chart_value_words(chart_weight_line_text(command.word, command.argument));
  PoundRange range;
  if (words.empty() || !parse_pound_range(words[0], &range)) return reject(message, "Invalid weight", line);
  // An open range is left out of the comparison, since its end is 0 and would look smaller than
  // any start.
  if (!range.open() && range.has_start && range.end < range.start)
    return reject(message, "Second weight must not be less than first", line);

  if ((rows_ & kRowsTiers) != 0) {
    if (tier_ == 0) return reject(message, "Normal weight based rates are not allowed for this service", line);
    return tier_line(command, range.has_start, range.first(), range.open(), range.end, words, image, message);
  }

  // This test must precede the next one: after an open line previous_end_ is -1, and no weight
  // would fail a comparison with that.
  if (any_line_ && previous_end_ == -1) return reject(message, "Previous weight/rate line covered all weights", line);
  // Ranges may not overlap: after "1-5", "5-9" is refused and "6-9" is taken. A gap is not
  // refused, so "8-9" would pass as well.
  if (any_line_ && range.first() <= previous_end_)
    return reject(message, "Weight must be greater than previous weight", line);

  // A single slash makes the whole line a minimums line, and then each value must have one.
  if (any_minimum(words, 1)) {
    if ((rows_ & kRowsMinimums) == 0) return reject(message, "Rates with minimums are not allowed", line);
    std::vector<int32_t> rates, minimums;
    for (size_t i = 1; i < words.size(); ++i) {
      // "12/30" is split into the rate 12 and the minimum 30.
      size_t slash = words[i].find('/');
      if (slash == std::string::npos) return reject(message, "Rates with minimums are required", line);
      std::string rate = words[i].substr(0, slash), minimum = words[i].substr(slash + 1);
      if (!num_is_value(rate) || !num_is_value(minimum)) return reject_count(message, zone_count_, line);
      rates.push_back(foundation::num_parse_scaled(rate, 2));
      minimums.push_back(foundation::num_parse_scaled(minimum, 2));
    }
    if (rates.size() != zone_count_) return reject_count(message, zone_count_, line);
    // The row is its key, the first weight, the last weight (0 when open), all the rates and then
    // all the minimums. The two lists are not interleaved, and the reader expects one after the
    // other.
    image.append16(kRowMinimums);
    image.append16(static_cast<int16_t>(range.first()));
    image.append16(static_cast<int16_t>(range.end));
    for (int32_t rate : rates) image.append32(rate);
    for (int32_t minimum : minimums) image.append32(minimum);
  } else {
    if ((rows_ & kRowsPlain) == 0) return reject(message, "Normal weight based rates are not allowed for this service", line);
    if (range.has_start && range.start != 0) return reject(message, "First weight in range must be 0", line);
    // The end weight serves as the key of a plain row, and the reader accepts such a key only
    // above 0. An open range has end 0 and could not be stored this way.
    if (range.open()) return reject(message, "Second weight in range must not be 0", line);
    std::vector<int32_t> values;
    if (!plain_values(words, 1, &values) || values.size() != zone_count_) return reject_count(message, zone_count_, line);
    image.append16(static_cast<int16_t>(range.end));
    for (int32_t value : values) image.append32(value);
  }
  any_line_ = true;
  // -1 means that the line covers all further weights; the checks for TIER, END and the next
  // weight line depend on it.
  previous_end_ = range.open() ? -1 : range.end;
  return 0;
}

// Appends one row of the current tier: key, tier number, upper limit (0 when open) and one rate
// for each zone. values is the whole line, so the rates start at index 1, behind the weight.
int UpsChartCompiler::tier_line(const ChartCommand& command, bool has_start, int32_t start, bool open, int32_t end,
                                const std::vector<std::string>& values, ChartImage& image, std::string& message) {
  const long line = command.line;
  // The tier_lines_ test is needed because TIER does not reset previous_end_: it still holds -1
  // from the former tier when the first line of a new one arrives.
  if (tier_lines_ > 0 && previous_end_ == -1) return reject(message, "Previous weight/rate line covered all weights", line);
  if (tier_lines_ >= 2) return reject(message, "Only two weight ranges allowed for CWT charts", line);
  if ((has_start || !open) && start != 0) return reject(message, "First weight in range must be 0", line);
  if (!open && end != kTierContinues) return reject(message, "The first weight limit for CWT charts must be 499 lbs.", line);
  if (any_minimum(values, 1)) return reject(message, "Rates with minimums are not allowed", line);
  std::vector<int32_t> rates;
  if (!plain_values(values, 1, &rates) || rates.size() != zone_count_) return reject_count(message, zone_count_, line);
  image.append16(kRowTier);
  image.append16(static_cast<int16_t>(tier_));
  image.append16(static_cast<int16_t>(open ? 0 : kTierContinues));
  for (int32_t rate : rates) image.append32(rate);
  ++tier_lines_;
  any_line_ = true;
  previous_end_ = open ? -1 : kTierContinues;
  return 0;
}

// Each COD, HAZ or SATDEL command appends one row with its single value, in the order given and
// without regard to the previous command. The switch only picks the row kind; the shared code
// below it does the parsing.
int UpsChartCompiler::charges_command(const ChartCommand& command, ChartImage& image, std::string& message) {
  const long line = command.line;
  int16_t kind = 0;
  switch (command.id) {
    case kCmdName: return reject(message, "NAME is not a valid command for the Additional Charges chart", line);
    case kCmdCod: kind = kChargeCod; break;
    case kCmdHaz: kind = kChargeHazardous; break;
    case kCmdSatDel: kind = kChargeSaturdayDelivery; break;
    case kCmdEnd:
      // charges_ is what keeps an empty chart from being stored.
      if (charges_ == 0) return reject(message, "No Additional Charges found", line);
      return finish(command, image, message);
    default: return reject(message, "Command is not valid for the Additional Charges chart", line);
  }
  std::vector<std::string> words = chart_value_words(command.argument);
  if (words.size() != 1 || !num_is_value(words[0])) return reject_count(message, 1, line);
  ChargeRow row{kind, foundation::num_parse_scaled(words[0], 2)};
  append_row(image, &row, sizeof row);
  ++charges_;
  return 0;
}

// After NAME and SERVICE the text is a series of groups: ZONE, CITY or COUNTRY (with an optional
// POSTAL), then WEIGHT, then DISCOUNT. The group is gathered in pending_, and only DISCOUNT writes
// a row. As WEIGHT cannot follow DISCOUNT, each row needs its own ZONE, CITY or COUNTRY.
int UpsChartCompiler::discount_command(const ChartCommand& command, ChartImage& image, std::string& message) {
  const long line = command.line;
  const int previous = command.previous;
  const bool group_start = previous == kCmdService || previous == kCmdDiscount;
  switch (command.id) {
    case kCmdName:
      if (previous != kCmdStart) return reject(message, "NAME must be first command", line);
      // Unlike a rate chart, a discount image does not hold the name; it reaches the sink through
      // name_ alone.
      name_ = std::string(command.argument.substr(0, kChartNameMax));
      return 0;
    case kCmdService: {
      if (previous != kCmdName) return reject(message, "SERVICE must be second command", line);
      std::vector<std::string> words = chart_value_words(command.argument);
      // end() stands for both failures, a wrong number of words and an unknown symbol, so one test
      // below covers them.
      auto found = words.size() != 1 ? services_.end()
                                     : std::find_if(services_.begin(), services_.end(), [&](const ServiceSymbol& s) {
                                         return strcasecmp(s.symbol.c_str(), words[0].c_str()) == 0;
                                       });
      if (found == services_.end()) return reject(message, "Invalid service symbol on SERVICE command", line);
      service_ = found->id;
      return 0;
    }
    case kCmdZone: {
      if (!group_start) return reject(message, "ZONE command must follow SERVICE or DISCOUNT command", line);
      // Built aside and assigned at the end, so a refused ZONE leaves pending_ as it was, while an
      // accepted one clears what the former group set.
      Pending zone;
      zone.type = kDiscountZone;
      if (!split_range(upper(std::string(command.argument)), &zone.zone_from, &zone.zone_to) ||
          zone.zone_from.size() > 3 || zone.zone_to.size() > 3)
        return reject(message, "Invalid zones", line);
      // The ends are compared as text, character by character: "002-008" passes, but "9-10" is
      // refused because 9 sorts after 1. An empty end is open and is not compared.
      if (!zone.zone_from.empty() && !zone.zone_to.empty() && zone.zone_from > zone.zone_to)
        return reject(message, "Second zone greater than first", line);
      pending_ = zone;
      return 0;
    }
    case kCmdCountry: {
      if (!group_start) return reject(message, "COUNTRY command must follow SERVICE or DISCOUNT command", line);
      std::vector<std::string> words = chart_value_words(command.argument);
      if (words.empty()) return reject(message, "No country specified", line);
      std::optional<CountryInfo> country;
      // Without a name_address_ no country can be looked up, so each COUNTRY command is then
      // refused.
      if (words.size() == 1 && name_address_ != nullptr) country = name_address_->country_by_symbol(words[0]);
      if (!country) return reject(message, "Invalid country symbol specified", line);
      pending_ = Pending{};
      pending_.type = kDiscountCountry;
      pending_.country = country->id;
      return 0;
    }
    case kCmdPostal:
      if (previous != kCmdCountry) return reject(message, "POSTAL command must follow COUNTRY command", line);
      return postal_range(command, message);
    case kCmdCity: {
      if (!group_start) return reject(message, "CITY command must follow SERVICE or DISCOUNT command", line);
      if (command.argument.empty()) return reject(message, "No city specified", line);
      pending_ = Pending{};
      pending_.type = kDiscountCity;
      pending_.city = std::string(command.argument.substr(0, kDiscountCityMax));
      return 0;
    }
    case kCmdWeight: {
      if (previous != kCmdZone && previous != kCmdPostal && previous != kCmdCountry && previous != kCmdCity)
        return reject(message, "WEIGHT command must follow ZONE, POSTAL or CITY command", line);
      std::string from, to;
      if (!split_range(chart_weight_line_text(command.word, command.argument), &from, &to))
        return reject(message, "Invalid weight", line);
      // Text without a digit is turned away before wt_parse sees it; an empty end is fine and
      // means no limit.
      if ((!from.empty() && !has_digit(from)) || (!to.empty() && !has_digit(to)))
        return reject(message, "Invalid weight", line);
      // A bare weight reaches this point with from and to equal, so it covers just that weight,
      // whereas "5-" has no upper limit.
      int32_t lowest = from.empty() ? kDiscountWeightOpen : wt_parse(from);
      int32_t highest = to.empty() ? kDiscountWeightOpen : wt_parse(to);
      if (lowest != kDiscountWeightOpen && highest != kDiscountWeightOpen && highest < lowest)
        return reject(message, "Second weight must not be less than first", line);
      pending_.lowest = lowest;
      pending_.highest = highest;
      return 0;
    }
    case kCmdDiscount:
      if (previous != kCmdWeight) return reject(message, "DISCOUNT command must follow WEIGHT command", line);
      return discount_row(command, image, message);
    case kCmdEnd:
      // Requiring DISCOUNT just before END also ensures that a stored chart has at least one row.
      if (previous != kCmdDiscount) return reject(message, "END command must follow DISCOUNT command", line);
      return finish(command, image, message);
    case kCmdCod: return reject(message, "COD is only a valid command for the Additional Charges chart", line);
    case kCmdHaz: return reject(message, "HAZ is only a valid command for the Additional Charges chart", line);
    case kCmdSatDel: return reject(message, "SATDEL is only a valid command for the Additional Charges chart", line);
    default: return reject(message, "Invalid command", line);
  }
}

// POSTAL a-b for the pending country. ZIP+4 codes hold a dash of their own, so each dash is tried
// as the one between the ends; an empty text, or an empty end, is open.
int UpsChartCompiler::postal_range(const ChartCommand& command, std::string& message) {
  // The result goes into pending_, where both ends stay empty for an open range. The check uses
  // pending_.country, which is why POSTAL has to come right after COUNTRY.
  std::string text = upper(trim(command.argument));
  pending_.postal_from.clear();
  pending_.postal_to.clear();
  if (text.empty()) return 0;
  std::vector<size_t> dashes;
  for (size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1)) dashes.push_back(at);
  std::vector<std::pair<std::string, std::string>> splits;
  // A single code without a dash is a range from that code to itself.
  if (dashes.empty()) splits.emplace_back(text, text);
  if (!dashes.empty()) {
    // The middle dash first: a range of two codes of the same form splits there.
    size_t middle = dashes[dashes.size() / 2];
    splits.emplace_back(trim(text.substr(0, middle)), trim(text.substr(middle + 1)));
    for (size_t at : dashes)
      if (at != middle) splits.emplace_back(trim(text.substr(0, at)), trim(text.substr(at + 1)));
  }
  std::string first_reason;
  for (auto& [from, to] : splits) {
    // Skips splits that leave an end too long for a code. "12345-12345-6789" is tried at its
    // second dash first, but "12345-12345" has 11 characters, so the first dash decides: 12345 to
    // 12345-6789.
    if (from.size() > 10 || to.size() > 10) continue;
    // The check wants two ends, so an open one borrows the other: "12345-" is checked as 12345 to
    // 12345 but stored as 12345 with an empty end.
    std::string start = from.empty() ? to : from, end = to.empty() ? from : to, reason;
    if (name_address_ != nullptr && name_address_->postal_range_validate(pending_.country, start, end, reason)) {
      pending_.postal_from = from.empty() ? "" : start;
      pending_.postal_to = to.empty() ? "" : end;
      return 0;
    }
    // The earliest split that gets as far as the check supplies the message. The default text
    // covers a null name_address_ and a check that gives no reason.
    if (first_reason.empty()) first_reason = reason.empty() ? "Invalid starting postal code range" : reason;
  }
  return reject(message, first_reason.c_str(), command.line);
}

// Joins the amount on this line with the group in pending_ and appends one row of the matching
// struct. Nothing is appended when the amount is not a value.
int UpsChartCompiler::discount_row(const ChartCommand& command, ChartImage& image, std::string& message) {
  std::vector<std::string> words = chart_value_words(command.argument);
  if (words.empty()) return reject_count(message, 1, command.line);
  std::string amount = words[0];
  // "15%" becomes the amount 15 with percent 1, and "15" the same amount with percent 0. The sign
  // must come off first, as the rest is tested as a plain value.
  bool percent = !amount.empty() && amount.back() == '%';
  if (percent) amount.pop_back();
  if (!num_is_value(amount)) return reject_count(message, 1, command.line);

  DiscountRowHead head{};
  head.type = pending_.type;
  head.lowest_weight = pending_.lowest;
  head.highest_weight = pending_.highest;
  head.percent = percent ? 1 : 0;
  head.of_base = words.size() == 1 ? 1 : 0;  // further text such as Total: of base and accessorials
  head.amount = foundation::num_parse_scaled(amount, 2);
  // Each row struct begins with the head, so the reader can learn the type before it knows the
  // size of the row.
  switch (pending_.type) {
    case kDiscountZone: {
      ZoneDiscountRow row{head, {}, {}};
      copy_field(row.zone_from, sizeof row.zone_from, pending_.zone_from);
      copy_field(row.zone_to, sizeof row.zone_to, pending_.zone_to);
      append_row(image, &row, sizeof row);
      break;
    }
    case kDiscountCountry: {
      CountryDiscountRow row{head, pending_.country, {}, {}};
      copy_field(row.postal_from, sizeof row.postal_from, pending_.postal_from);
      copy_field(row.postal_to, sizeof row.postal_to, pending_.postal_to);
      append_row(image, &row, sizeof row);
      break;
    }
    default: {
      CityDiscountRow row{head, {}};
      copy_field(row.city, sizeof row.city, pending_.city);
      append_row(image, &row, sizeof row);
      break;
    }
  }
  return 0;
}

// The one place where the image size is checked; the handlers append without looking. An image
// that is too large is reported with both sizes and never reaches the sink.
int UpsChartCompiler::finish(const ChartCommand& command, ChartImage& image, std::string& message) {
  if (image.overflowed()) {
    char text[96];
    snprintf(text, sizeof text, "Actual chart size (%ld) exceeds maximum (%ld)", static_cast<long>(image.length()),
             static_cast<long>(kChartImageMax));
    message = text;
    return 1;
  }
  CompiledChart chart;
  chart.kind = kind_;
  chart.chart_id = chart_id_;
  chart.name = name_;
  // Stays 0 from START for rate and charges charts, just as book_ stays false for charges and
  // discounts.
  chart.service = service_;
  chart.replaces_standard = book_;
  chart.image = image.bytes();
  if (!sink_.store(chart)) return reject(message, foundation::err_text(kFileWriteFailure), command.line);
  return 0;
}

}  // namespace ups
