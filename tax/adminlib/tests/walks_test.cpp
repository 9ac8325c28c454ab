// Walks through the loaded library along every key of the four files, forward from the first
// record and back from the last, duplicates included, against the order the key tables give:
// key bytes, then the order of adding for equal keys, all reversed for a descending key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "loaded_nexbase.h"
#include "nexus_data.h"

namespace adminlib {
namespace {

using namespace testing;
using taxdata::testing::blank_record;

struct Segment {
  std::size_t offset;
  std::size_t length;
};
struct Key {
  std::vector<Segment> segments;
  bool descending = false;
};

// The keys of the four files as their tables give them.
const std::vector<Key> kProfileKeys = {
    {{{0, 1}, {1, 20}, {21, 2}, {23, 13}}}, {{{23, 13}}}, {{{1, 20}}}, {{{1, 20}, {21, 2}}},
    {{{1, 20}, {23, 13}}},                  {{{0, 1}, {1, 20}}}, {{{0, 1}, {1, 20}}, true},
};
const std::vector<Key> kStateNexusKeys = {
    {{{0, 20}, {20, 2}, {22, 13}}}, {{{0, 20}}}, {{{0, 20}, {20, 2}}}, {{{0, 20}, {22, 13}}}};
const std::vector<Key> kLocalNexusKeys = {
    {{{0, 20}, {49, 13}, {20, 2}, {22, 1}, {23, 26}}}, {{{0, 20}}}, {{{0, 20}, {20, 2}}},
    {{{0, 20}, {49, 13}}}, {{{0, 20}, {49, 13}, {20, 2}}}};
const std::vector<Key> kConversionKeys = {
    {{{0, 20}, {20, 13}, {33, 25}, {83, 9}}}, {{{0, 20}}}, {{{0, 20}, {20, 13}}},
    {{{0, 20}, {20, 13}, {33, 25}}}, {{{0, 20}, {20, 13}, {83, 9}}}};

// The records in the order of the key.
std::vector<std::string> expected_order(const std::vector<std::string>& added, const Key& key) {
  auto key_bytes = [&](const std::string& r) {
    std::string k;
    for (const Segment& s : key.segments) k += r.substr(s.offset, s.length);
    return k;
  };
  std::vector<std::string> order = added;
  std::stable_sort(order.begin(), order.end(),
                   [&](const std::string& a, const std::string& b) { return key_bytes(a) < key_bytes(b); });
  if (key.descending) std::reverse(order.begin(), order.end());
  return order;
}

template <typename Record>
using ReadAlong = NexStatus (*)(Record*, std::int32_t, std::int32_t, std::uint8_t*, std::int32_t);

// Forward from a blank record to the end, then back to the first: the records read each way and
// the end flags of the two reads that found nothing more.
template <typename Record>
struct Walk {
  std::vector<std::string> forward, backward;
  std::uint8_t forward_end = 7, backward_end = 7;
};

template <typename Record>
Walk<Record> walk(ReadAlong<Record> read, int key) {
  Walk<Record> w;
  Record r = blank_record<Record>();
  while ((read(&r, 1, 0, &w.forward_end, key) & 0xFF) == 1 && w.forward.size() < 100) w.forward.push_back(bytes_of(r));
  while ((read(&r, 1, 1, &w.backward_end, key) & 0xFF) == 1 && w.backward.size() < 100)
    w.backward.push_back(bytes_of(r));
  return w;
}

template <typename Record>
void expect_walks(const Nexbase& nb, ReadAlong<Record> read, const std::vector<Record>& added_records,
                  const std::vector<Key>& keys, bool backward_end_flag) {
  std::vector<std::string> added;
  for (const Record& r : added_records) added.push_back(bytes_of(r));
  for (std::size_t k = 0; k < keys.size(); ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    const std::vector<std::string> order = expected_order(added, keys[k]);
    const Walk<Record> w = walk(read, static_cast<int>(k));
    EXPECT_EQ(w.forward, order) << nb.error();
    EXPECT_EQ(w.forward_end, 1);
    std::vector<std::string> back(order.rbegin() + 1, order.rend());
    EXPECT_EQ(w.backward, back);
    EXPECT_EQ(w.backward_end, backward_end_flag ? 1 : 0);
  }
}

class Walks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(nb_.open('t') & 0xFF, 1) << nb_.error();
    ASSERT_EQ(nb_.pcc_open('t') & 0xFF, 1) << nb_.error();
    for (auto& r : data_.profiles) ASSERT_EQ(nb_.add_merch(&r), 1) << nb_.error();
    for (auto& r : data_.state_nexus) ASSERT_EQ(nb_.add_stnex(&r), 1) << nb_.error();
    for (auto& r : data_.local_nexus) ASSERT_EQ(nb_.add_lonex(&r), 1) << nb_.error();
    for (auto& r : data_.conversions) ASSERT_EQ(nb_.add_prod(&r), 1) << nb_.error();
  }

  const Nexbase& nb_ = fresh_nexbase();
  NexusData data_ = two_companies();
};

TEST_F(Walks, EveryKeyBothWays) {
  // Going back, only the company list leaves the end flag at 0 when it finds nothing more.
  expect_walks(nb_, nb_.read_next_merch, data_.profiles, kProfileKeys, false);
  expect_walks(nb_, nb_.read_next_stnex, data_.state_nexus, kStateNexusKeys, true);
  expect_walks(nb_, nb_.read_next_lonex, data_.local_nexus, kLocalNexusKeys, true);
  expect_walks(nb_, nb_.read_prod, data_.conversions, kConversionKeys, true);
}

TEST_F(Walks, ExactReadsAlongAKeyFindTheFirstOfEqualKeys) {
  auto r = blank_record<taxdata::stnexus>();
  std::memcpy(r.company_id, data_.state_nexus[0].company_id, sizeof r.company_id);
  std::uint8_t end = 7;
  ASSERT_EQ(nb_.read_next_stnex(&r, 0, 0, &end, 1), 1) << nb_.error();
  EXPECT_EQ(bytes_of(r), bytes_of(data_.state_nexus[0]));
  auto none = blank_record<taxdata::stnexus>();
  taxdata::testing::set_text(none.company_id, "NOBODY");
  EXPECT_EQ(nb_.read_next_stnex(&none, 0, 0, &end, 1), 0);
  EXPECT_EQ(end, 1);
}

TEST_F(Walks, ALocalNexusWalkEndsAtABlankCompany) {
  auto stray = taxdata::testing::local_nexus("", "05", '3', "NOWHERE", "HQ");
  ASSERT_EQ(nb_.add_lonex(&stray), 1) << nb_.error();
  auto r = blank_record<taxdata::loclnexus>();
  std::uint8_t end = 7;
  EXPECT_EQ(nb_.read_next_lonex(&r, 1, 0, &end, 0), 0);
  EXPECT_EQ(end, 1);
}

TEST_F(Walks, BackwardsPastTheFirstProfile) {
  auto r = blank_record<taxdata::merchant_profile>();
  std::uint8_t end = 7;
  ASSERT_EQ(nb_.read_next_merch(&r, 1, 0, &end, 0), 1);
  const std::string first = bytes_of(r);
  EXPECT_EQ(nb_.read_next_merch(&r, 1, 1, &end, 0), 0);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(bytes_of(r), first);
  ASSERT_EQ(nb_.read_next_merch(&r, 1, 0, &end, 0), 1) << "the walk goes on from the first";
  EXPECT_NE(bytes_of(r), first);
}

}  // namespace
}  // namespace adminlib
