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
};

}  // namespace nexus::testing
