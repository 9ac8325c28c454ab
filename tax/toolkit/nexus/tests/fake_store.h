// A nexus database in memory for the form's tests: company profiles under the keys the form
// reads by (0, 4 and 5), state nexus records, failures on demand, and a count of opens against
// closes.
#pragma once

#include <string>
#include <vector>

#include "nexus/nexus_store.h"

namespace nexus::testing {

class FakeStore : public NexusStore {
 public:
  bool Bound(std::string* why) override;
  bool Open(char mode) override;
  bool Close() override;
  bool ReadProfile(taxdata::merchant_profile& record, bool positioned, int direction, bool& end, int key) override;
  bool AddProfile(const taxdata::merchant_profile& record) override;
  bool UpdateProfile(const taxdata::merchant_profile& record, bool current, bool& end) override;
  bool ReadStateNexus(taxdata::stnexus& record, bool positioned, int direction, bool& end, int key) override;
  bool AddStateNexus(const taxdata::stnexus& record) override;
  std::string LastError() override { return error; }
  // --- State and local nexus, deletions and the conversion file (fake_nexus_records.cpp) ---
  bool UpdateStateNexus(const taxdata::stnexus& record, bool current, bool& end) override;
  bool DeleteStateNexus(const taxdata::stnexus& record, bool current, bool& end) override;
  bool ReadLocalNexus(taxdata::loclnexus& record, bool positioned, int direction, bool& end, int key) override;
  bool AddLocalNexus(const taxdata::loclnexus& record) override;
  bool DeleteLocalNexus(const taxdata::loclnexus& record, bool current, bool& end) override;
  bool DeleteProfile(const taxdata::merchant_profile& record, bool current, bool& end) override;
  bool OpenConversions(char mode) override;
  bool CloseConversions() override;
  bool ReadConversion(taxdata::prodconv_data& record, bool positioned, int direction, bool& end, int key) override;
  bool DeleteConversion(const taxdata::prodconv_data& record, bool& end) override;

  std::vector<taxdata::loclnexus> local_nexus;
  std::vector<taxdata::prodconv_data> conversions;
  bool conversions_open = false;
  // Failures on demand, by the call that is to fail.
  bool fail_state_read = false;
  bool fail_state_update = false;
  bool fail_state_delete = false;
  bool fail_local_read = false;
  bool fail_local_add = false;
  bool fail_local_delete = false;
  bool fail_profile_delete = false;
  bool fail_conversions_open = false;
  bool fail_conversions_close = false;
  bool fail_conversion_delete = false;
  int state_updates = 0;
  int local_adds = 0;
  int local_deletes = 0;

  std::vector<taxdata::merchant_profile> profiles;
  std::vector<taxdata::stnexus> state_nexus;

  bool library_missing = false;
  bool fail_open = false;
  bool fail_close = false;
  bool fail_add = false;
  bool fail_update = false;
  int fail_state_nexus_after = -1;  // adds of state nexus records that succeed before one fails
  std::string error = "No I/O Error";

  int opens = 0;
  int closes = 0;
  bool open = false;
  std::vector<char> modes;

 private:
  int current_ = -1;  // the record read last, by its place in key 4's order
  int current_state_ = -1;
  int current_local_ = -1;  // in key 0's order
  int current_conversion_ = -1;
};

}  // namespace nexus::testing
