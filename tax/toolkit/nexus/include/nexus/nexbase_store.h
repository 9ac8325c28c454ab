// The nexus database through NEXBASE.so, bound by name at the first call and kept loaded.
#pragma once

#include "nexus/nexus_store.h"

namespace nexus {

// Carries out the NexusStore operations for the form, which reaches them through the base
// interface, as does the OpenDatabase guard. It declares no data members, so whatever a binding
// keeps lives outside the object and is not separate for each instance.
class NexbaseStore : public NexusStore {
 public:
  bool Bound(std::string* why) override;
  // OpenDatabase calls Close only after a true result here, so false must leave nothing for the
  // caller to close.
  bool Open(char mode) override;
  bool Close() override;
  bool ReadProfile(taxdata::merchant_profile& record, bool positioned, int direction, bool& end, int key) override;
  bool AddProfile(const taxdata::merchant_profile& record) override;
  bool UpdateProfile(const taxdata::merchant_profile& record, bool current, bool& end) override;
  bool ReadStateNexus(taxdata::stnexus& record, bool positioned, int direction, bool& end, int key) override;
  bool AddStateNexus(const taxdata::stnexus& record) override;
  // --- State and local nexus, deletions and the conversion file ---
  bool UpdateStateNexus(const taxdata::stnexus& record, bool current, bool& end) override;
  bool DeleteStateNexus(const taxdata::stnexus& record, bool current, bool& end) override;
  bool ReadLocalNexus(taxdata::loclnexus& record, bool positioned, int direction, bool& end, int key) override;
  bool AddLocalNexus(const taxdata::loclnexus& record) override;
  bool DeleteLocalNexus(const taxdata::loclnexus& record, bool current, bool& end) override;
  bool DeleteProfile(const taxdata::merchant_profile& record, bool current, bool& end) override;
  // OpenDatabase does not cover this file: the caller must pair a successful open with
  // CloseConversions on each way out.
  bool OpenConversions(char mode) override;
  bool CloseConversions() override;
  bool ReadConversion(taxdata::prodconv_data& record, bool positioned, int direction, bool& end, int key) override;
  // Has no current flag, unlike the other deletes, so it depends on the ReadConversion before it.
  bool DeleteConversion(const taxdata::prodconv_data& record, bool& end) override;
  std::string LastError() override;
};

}  // namespace nexus
