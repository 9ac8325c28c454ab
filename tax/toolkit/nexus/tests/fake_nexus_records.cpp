// The fake store's state nexus, local nexus and conversion records, each kept with the record read
// last as the current one, under the keys the form reads by.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "fake_store.h"

namespace nexus::testing {
namespace {

using taxdata::loclnexus;
using taxdata::prodconv_data;
using taxdata::stnexus;

// Lets the keys below be cut out of a record by byte position. The view points into the record
// itself, so it must not outlive it.
template <typename Record>
std::string_view Bytes(const Record& r) {
  return {reinterpret_cast<const char*>(&r), sizeof r};
}

// Key 1 is the first 20 bytes, key 2 adds the two that follow, and key 3 skips those two and takes
// bytes 22 to 34. Any other number gives the full key of 35 bytes.
std::string StateKey(const stnexus& r, int key) {
  const std::string_view b = Bytes(r);
  switch (key) {
    case 1: return std::string(b.substr(0, 20));
    case 2: return std::string(b.substr(0, 22));
    case 3: return std::string(b.substr(0, 20)) + std::string(b.substr(22, 13));
    default: return std::string(b.substr(0, 35));
  }
}

// Company 0-19, state 20-21, kind 22, name 23-48, location 49-61.
std::string LocalKey(const loclnexus& r, int key) {
  const std::string_view b = Bytes(r);
  const std::string company(b.substr(0, 20)), state(b.substr(20, 2)), location(b.substr(49, 13));
  switch (key) {
    case 1: return company;
    case 2: return company + state;
    case 3: return company + location;
    case 4: return company + location + state;
    // The full key ends with the kind and the name, which lie side by side as 27 bytes from 22 on.
    // Location comes before state here, which also sets the order of reading.
    default: return company + location + state + std::string(b.substr(22, 27));
  }
}

// The full key leaves out bytes 58 to 82, so two records that differ only there have the same key.
std::string ConversionKey(const prodconv_data& r, int key) {
  const std::string_view b = Bytes(r);
  switch (key) {
    case 1: return std::string(b.substr(0, 20));
    case 2: return std::string(b.substr(0, 33));
    default: return std::string(b.substr(0, 58)) + std::string(b.substr(83, 9));
  }
}

}  // namespace

// Finds the first record whose chosen key equals that of the record passed in, then overwrites
// that record with it. A miss returns false with end set, and a failure returns false with end
// clear, so callers can tell them apart. The position arguments are not used.
bool FakeStore::ReadStateNexus(stnexus& record, bool, int, bool& end, int key) {
  end = false;
  if (!open || fail_state_read) {
    error = "*** Error reading npstnex";
    return false;
  }
  for (std::size_t i = 0; i < state_nexus.size(); ++i) {
    if (StateKey(state_nexus[i], key) == StateKey(record, key)) {
      // Update and delete work on this index, so they need a successful read first.
      current_state_ = static_cast<int>(i);
      record = state_nexus[i];
      return true;
    }
  }
  end = true;
  return false;
}

bool FakeStore::AddStateNexus(const stnexus& record) {
  if (!open) return false;
  // A negative count means that adding does not fail. With 2, two adds succeed and the third
  // fails, as do those after it, because the count stays at 0.
  if (fail_state_nexus_after == 0) {
    error = "*** Error adding npstnex";
    return false;
  }
  if (fail_state_nexus_after > 0) --fail_state_nexus_after;
  state_nexus.push_back(record);
  return true;
}

bool FakeStore::UpdateStateNexus(const stnexus& record, bool current, bool& end) {
  end = false;
  // The index is tested before it is used. The full key must also still be that of the record read
  // last, so an update cannot change a key.
  if (!open || fail_state_update || !current || current_state_ < 0 ||
      StateKey(state_nexus[static_cast<std::size_t>(current_state_)], 0) != StateKey(record, 0)) {
    error = "*** Error updating npstnex";
    return false;
  }
  state_nexus[static_cast<std::size_t>(current_state_)] = record;
  ++state_updates;
  return true;
}

bool FakeStore::DeleteStateNexus(const stnexus&, bool current, bool& end) {
  end = false;
  if (!open || fail_state_delete || !current || current_state_ < 0) {
    error = "*** Error deleting npstnex";
    return false;
  }
  state_nexus.erase(state_nexus.begin() + current_state_);
  // The index now points at the record that followed the deleted one. Deleting index 2 of three
  // leaves two records, so end is set and the result is false although the record is gone. Callers
  // must look at end before treating false as a failure.
  end = current_state_ >= static_cast<int>(state_nexus.size());
  // A second delete without a new read is refused.
  current_state_ = -1;
  return !end;
}

bool FakeStore::ReadLocalNexus(loclnexus& record, bool positioned, int direction, bool& end, int key) {
  end = false;
  if (!open || fail_local_read) {
    error = "*** Error reading nplocnex";
    return false;
  }
  // Added records go to the back, so the list is sorted by full key before each read. Stepping
  // then goes by company, location, state, kind and name.
  std::stable_sort(local_nexus.begin(), local_nexus.end(),
                   [](const loclnexus& a, const loclnexus& b) { return LocalKey(a, 0) < LocalKey(b, 0); });
  // A positioned read ignores the key and moves one record from the current one, forward for
  // direction 0 and backward otherwise. Past either end it sets end and leaves the current record
  // where it was.
  if (positioned) {
    const int next = direction == 0 ? current_local_ + 1 : current_local_ - 1;
    if (next < 0 || next >= static_cast<int>(local_nexus.size())) {
      end = true;
      return false;
    }
    current_local_ = next;
    record = local_nexus[static_cast<std::size_t>(next)];
    return true;
  }
  for (std::size_t i = 0; i < local_nexus.size(); ++i) {
    if (LocalKey(local_nexus[i], key) == LocalKey(record, key)) {
      current_local_ = static_cast<int>(i);
      record = local_nexus[i];
      return true;
    }
  }
  end = true;
  return false;
}

bool FakeStore::AddLocalNexus(const loclnexus& record) {
  if (!open || fail_local_add) {
    error = "*** Error adding nplocnex";
    return false;
  }
  // Only the full key has to be unique. Two records for the same company, location and state are
  // accepted if their kind or name differs.
  for (const loclnexus& stored : local_nexus) {
    if (LocalKey(stored, 0) == LocalKey(record, 0)) {
      error = "*** Error adding nplocnex - duplicate key";
      return false;
    }
  }
  local_nexus.push_back(record);
  ++local_adds;
  return true;
}

bool FakeStore::DeleteLocalNexus(const loclnexus&, bool current, bool& end) {
  end = false;
  if (!open || fail_local_delete || !current || current_local_ < 0) {
    error = "*** Error deleting nplocnex";
    return false;
  }
  local_nexus.erase(local_nexus.begin() + current_local_);
  ++local_deletes;
  // As for the state records, removing the last one in the list sets end and returns false, though
  // the delete is done and counted.
  end = current_local_ >= static_cast<int>(local_nexus.size());
  current_local_ = -1;
  return !end;
}

// Deletes the profile that is current and ignores the one passed in. The end and result rules are
// those of the nexus deletes.
bool FakeStore::DeleteProfile(const taxdata::merchant_profile&, bool current, bool& end) {
  end = false;
  if (!open || fail_profile_delete || !current || current_ < 0) {
    error = "*** Error deleting npcomprf";
    return false;
  }
  profiles.erase(profiles.begin() + current_);
  end = current_ >= static_cast<int>(profiles.size());
  current_ = -1;
  return !end;
}

bool FakeStore::OpenConversions(char mode) {
  // The mode is noted before the failure check, so a test sees refused opens as well.
  modes.push_back(mode);
  if (fail_conversions_open) {
    error = "*** Error opening prodconv";
    return false;
  }
  conversions_open = true;
  // A position from an earlier opening must not be used for a delete.
  current_conversion_ = -1;
  return true;
}

bool FakeStore::CloseConversions() {
  // Lowered first, so the records count as closed even when the close reports an error.
  conversions_open = false;
  if (fail_conversions_close) {
    error = "*** Error closing prodconv";
    return false;
  }
  return true;
}

bool FakeStore::ReadConversion(prodconv_data& record, bool, int, bool& end, int key) {
  end = false;
  // The conversions have their own open flag, apart from the store's. While they are closed, a
  // read returns false with end clear and sets no error text.
  if (!conversions_open) return false;
  for (std::size_t i = 0; i < conversions.size(); ++i) {
    if (ConversionKey(conversions[i], key) == ConversionKey(record, key)) {
      current_conversion_ = static_cast<int>(i);
      record = conversions[i];
      return true;
    }
  }
  end = true;
  return false;
}

// There is no flag for the current record here: the one deleted is always the one read last since
// the opening.
bool FakeStore::DeleteConversion(const prodconv_data&, bool& end) {
  end = false;
  if (!conversions_open || fail_conversion_delete || current_conversion_ < 0) {
    error = "*** Error deleting prodconv";
    return false;
  }
  conversions.erase(conversions.begin() + current_conversion_);
  end = current_conversion_ >= static_cast<int>(conversions.size());
  current_conversion_ = -1;
  return !end;
}

}  // namespace nexus::testing
