// An order form over a map of texts, for the protocol's tests: reads of absent keys and writes of
// refused keys fail with the host's type-mismatch code.
#pragma once

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "kit/order_form.h"

namespace cardpipe_test {

constexpr std::int32_t kHostReadFailure = static_cast<std::int32_t>(0x80020005);

class MapOrderForm : public paykit::COrderForm {
 public:
  std::int32_t GetNumber(const char* name, std::int32_t* number) override {
    const auto found = values.find(name);
    if (found == values.end()) return kHostReadFailure;
    char* end = nullptr;
    const long value = std::strtol(found->second.c_str(), &end, 10);
    if (found->second.empty() || *end != '\0') return kHostReadFailure;
    *number = static_cast<std::int32_t>(value);
    return 0;
  }
  std::int32_t GetText(const char* name, std::string* text) override {
    const auto found = values.find(name);
    if (found == values.end()) return kHostReadFailure;
    *text = found->second;
    return 0;
  }
  std::int32_t PutText(const char* name, const char* value) override {
    if (refused.count(name) != 0) return kHostReadFailure;
    values[name] = value;
    return 0;
  }

  bool has(const std::string& name) const { return values.count(name) != 0; }
  std::string at(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? "<absent>" : found->second;
  }

  std::map<std::string, std::string> values;
  std::set<std::string> refused;
};

// The order of the protocol's tests: a card that the gateway authorises.
inline MapOrderForm SampleOrder() {
  MapOrderForm form;
  form.values = {{"order_id", "ORD-4711"},
                 {"_total_total", "1999"},
                 {"_cc_number", "4111111111111111"},
                 {"_cc_expmonth", "07"},
                 {"_cc_expyear", "2001"},
                 {"bill_to_name", "Ada Byron"},
                 {"bill_to_street", "12 St James's Square"},
                 {"bill_to_city", "London"},
                 {"bill_to_state", "LN"},
                 {"bill_to_zip", "SW1Y 4JH"},
                 {"bill_to_country", "GB"}};
  return form;
}

}  // namespace cardpipe_test
