// The item scan with its walk position and lookup cache.
#include "token_find.h"

namespace kmrtoken {
namespace {

// Finds items by walking the payload forward, since an item's end is known only from its NUL.
// tok_find_item picks a starting hint from the walk position or the cache, lets scan_items count
// matches from there, and stores the hit for the next read. Appending leaves earlier offsets
// valid, and tok_empty clears both kinds of hint.
constexpr const char* kEmptyText = "";

struct Scan {
  int16_t id;
  TokenFamily family;
};

bool wanted(const Scan& scan, int16_t item_id) {
  // Extended items are passed over without being counted, so positions in an id 0 walk number
  // ordinary items only.
  if (scan.family == TokenFamily::kOrdinary && item_id > kLastOrdinaryTokenId) return false;
  return scan.id == 0 || item_id == scan.id;
}

// Counts wanted items from offset from up to (not including) items that start at or after to;
// the k-th one (from 0) is the hit.
bool scan_items(const TokenList* list, const Scan& scan, uint32_t from, uint32_t to, uint32_t k, uint32_t* hit) {
  for (uint32_t offset = from; offset < to && offset < list->payload_length;) {
    if (wanted(scan, tok_item_id(tok_payload(list) + offset))) {
      if (k == 0) {
        *hit = offset;
        return true;
      }
      --k;
    }
    offset = tok_next_item(list, offset);
    // An offset of 0 means the item has no end inside the payload; going on would restart at the
    // first item.
    if (offset == 0) break;
  }
  return false;
}

TokenCacheEntry* cache_entry_of(TokenList* list, int16_t id) {
  for (int i = 0; i < list->cache_count; ++i)
    if (list->cache[i].id == id) return &list->cache[i];
  return nullptr;
}

// Every entry ages by one and the one written returns to 0, so the highest age marks the entry
// unused for longest, which is replaced when all 16 are taken.
void remember(TokenList* list, TokenCacheEntry* entry, int16_t id, uint32_t occurrence, uint32_t offset) {
  for (int i = 0; i < list->cache_count; ++i) ++list->cache[i].age;
  if (entry == nullptr) {
    if (list->cache_count < kTokenCacheSize) {
      entry = &list->cache[list->cache_count++];
    } else {
      entry = &list->cache[0];
      for (TokenCacheEntry& candidate : list->cache)
        if (candidate.age > entry->age) entry = &candidate;
    }
  }
  *entry = TokenCacheEntry{id, occurrence, offset, 0};
}

}  // namespace

int16_t tok_find_item(TokenList* list, int16_t id, uint32_t occurrence, const char** text, TokenFamily family) {
  if (!tok_id_in_family(id, family)) return 0;
  const bool walk = id == 0;
  TokenCacheEntry* entry = nullptr;
  uint32_t start = 0;
  uint32_t k = occurrence;
  if (walk) {
    if (occurrence >= list->walk_occurrence) {
      start = list->walk_offset;
      // The hinted item itself counts as match 0: with occurrence 5 stored, asking for 7 leaves k
      // at 2.
      k = occurrence - list->walk_occurrence;
    } else {
      list->walk_offset = 0;
    }
    list->walk_occurrence = occurrence;
  } else {
    entry = cache_entry_of(list, id);
    // Items cannot be walked backwards, so an earlier occurrence is counted from the start.
    if (entry != nullptr && occurrence >= entry->occurrence) {
      start = entry->offset;
      k = occurrence - entry->occurrence;
    }
  }

  const Scan scan{id, family};
  uint32_t hit = 0;
  bool found = list->buffer != nullptr && scan_items(list, scan, start, list->payload_length, k, &hit);
  // k was relative to start, so this scan of the front part counts with the full occurrence.
  if (!found && start != 0) found = scan_items(list, scan, 0, start, occurrence, &hit);
  if (!found) {
    if (walk) {
      // walk_occurrence was already set to the missed position; without this reset it would no
      // longer match walk_offset.
      list->walk_occurrence = 0;
      list->walk_offset = 0;
    }
    if (text != nullptr) *text = kEmptyText;
    return 0;
  }

  const char* item = tok_payload(list) + hit;
  if (text != nullptr) *text = item + kIdBytes;
  if (walk)
    list->walk_offset = hit;
  else
    remember(list, entry, id, occurrence, hit);
  return tok_item_id(item);
}

}  // namespace kmrtoken
