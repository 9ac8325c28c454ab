/*
 * Serves company profiles from a vector, standing in for the database during tests. A keyed
 * ReadProfile puts the vector in key 4 order and leaves current_ on the record it found;
 * positioned reads step from there and UpdateProfile overwrites that place. Open must come first,
 * since reads, adds and updates are refused on a closed store.
 */
#include "fake_store.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace nexus::testing {
namespace {

using taxdata::merchant_profile;

// Cuts the key out of the record's raw bytes, so it depends on the struct's layout. Key 4 skips
// byte 0 and bytes 21 and 22; a number other than 4 or 5 gets the first 36 bytes.
std::string KeyOf(const merchant_profile& r, int key) {
  const std::string_view bytes(reinterpret_cast<const char*>(&r), sizeof r);
  switch (key) {
    case 4: return std::string(bytes.substr(1, 20)) + std::string(bytes.substr(23, 13));
    case 5: return std::string(bytes.substr(0, 21));
    default: return std::string(bytes.substr(0, 36));
  }
}

}  // namespace

bool FakeStore::Bound(std::string* why) {
  if (library_missing && why) *why = "NEXBASE: cannot open shared object file";
  return !library_missing;
}

bool FakeStore::Open(char mode) {
  modes.push_back(mode);
  if (fail_open) {
    error = "*** Error opening npcomprf";
    return false;
  }
  ++opens;
  open = true;
  // No record is current after an open, so a positioned read forward starts at index 0 and one
  // backward reports the end.
  current_ = -1;
  return true;
}

bool FakeStore::Close() {
  // Counted even when the close is to fail, so tests can still match closes against opens.
  ++closes;
  open = false;
  if (fail_close) {
    error = "*** Error closing npcomprf";
    return false;
  }
  return true;
}

bool FakeStore::ReadProfile(merchant_profile& record, bool positioned, int direction, bool& end, int key) {
  end = false;
  if (!open) return false;
  // Key 4 order: company ID, then business location.
  std::stable_sort(profiles.begin(), profiles.end(),
                   [](const merchant_profile& a, const merchant_profile& b) { return KeyOf(a, 4) < KeyOf(b, 4); });
  if (positioned) {
    const int next = direction == 0 ? current_ + 1 : current_ - 1;
    // At either end current_ stays put: on the last of three records, a step forward reports the
    // end and a step back then reads index 1.
    if (next < 0 || next >= static_cast<int>(profiles.size())) {
      end = true;
      return false;
    }
    current_ = next;
    record = profiles[next];
    return true;
  }
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (KeyOf(profiles[i], key) == KeyOf(record, key)) {
      current_ = static_cast<int>(i);
      record = profiles[i];
      return true;
    }
  }
  end = true;
  return false;
}

bool FakeStore::AddProfile(const merchant_profile& record) {
  if (!open || fail_add) {
    error = "*** Error adding npcomprf - duplicate key";
    return false;
  }
  for (const merchant_profile& stored : profiles) {
    if (KeyOf(stored, 0) == KeyOf(record, 0) || KeyOf(stored, 4) == KeyOf(record, 4)) {
      error = "*** Error adding npcomprf - duplicate key";
      return false;
    }
  }
  profiles.push_back(record);
  return true;
}

bool FakeStore::UpdateProfile(const merchant_profile& record, bool current, bool& end) {
  end = false;
  if (!open || fail_update || !current || current_ < 0) {
    error = "*** Error updating npcomprf";
    return false;
  }
  profiles[current_] = record;
  return true;
}

}  // namespace nexus::testing
