// What a thread decoded from resources, kept while the resource file's revision stays the same.
//
// Every change of the file made through its access object gives it a new revision (the chart
// loads, the commits of staged tables, the shipper and zone chart loads all write through the
// server's one object), so a thread that finds another revision drops all it kept and decodes
// again. The revision is taken before the resource is read: a change made meanwhile leaves what
// was decoded under the older revision, which the next call drops. Each thread keeps its own,
// so readers share nothing. An access that tracks no revision is read and decoded every time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace ups {

template <typename Decoded>
using ResourceDecoder = std::optional<Decoded> (*)(std::span<const uint8_t> bytes);

// The resource decoded; null when it is absent or the decoder refuses it.
template <typename Decoded, ResourceDecoder<Decoded> decode>
std::shared_ptr<const Decoded> ups_kept_resource(foundation::ResourceAccess& resources, int16_t id) {
  auto read_and_decode = [&]() -> std::shared_ptr<const Decoded> {
    std::optional<std::vector<uint8_t>> bytes = resources.read(id);
    if (!bytes) return nullptr;
    std::optional<Decoded> decoded = decode(*bytes);
    return decoded ? std::make_shared<const Decoded>(std::move(*decoded)) : nullptr;
  };
  struct Kept {
    uint64_t revision = 0;
    std::unordered_map<int16_t, std::shared_ptr<const Decoded>> resources;
  };
  thread_local Kept kept;
  const uint64_t revision = resources.revision();
  if (revision == 0) return read_and_decode();
  if (kept.revision != revision) {
    kept.resources.clear();
    kept.revision = revision;
  }
  auto [slot, added] = kept.resources.try_emplace(id);
  if (added) slot->second = read_and_decode();
  return slot->second;
}

}  // namespace ups
