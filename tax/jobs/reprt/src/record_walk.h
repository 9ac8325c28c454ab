// Walking the tax master and product files along a key with the tax data files' readers: the first
// record at or after a partial key, then the next ones (passing over local tax master records that
// only hold a place).
//
// A walk reads on by position, so records whose key fields hold blanks are walked like any other.
#pragma once

namespace qltreprt {

class MasterWalk {
 public:
  // Level '1' state, '2' county, '3' local; key as the file numbers them from 0.
  MasterWalk(char level, int key) : level_(level), key_(key) {}

  // record holds the partial key on entry and the record found on return; false on a read
  // failure (the last error set), end set when there is none.
  [[nodiscard]] bool first(char* record, bool& end);
  [[nodiscard]] bool next(char* record, bool& end);

 private:
  char level_;
  int key_;
};

// The same along key 0 of a product file.
class ProductWalk {
 public:
  explicit ProductWalk(char level) : level_(level) {}

  [[nodiscard]] bool first(char* record, bool& end);
  [[nodiscard]] bool next(char* record, bool& end);

 private:
  char level_;
};

}  // namespace qltreprt
