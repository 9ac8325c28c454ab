// The ten jurisdiction records of QLTTAXJUR (and arguments 2 to 11 of QLTTAXGEN) and their
// fields in the jurisdiction block; the control record's invoice number is the parameter
// block's.
#pragma once

#include "qlttax/caller_records.h"
#include "record_transfer.h"

namespace taxengine {

// Any record may be null; a null record is skipped both ways.
struct JurisRecords {
  AddressGroup* ship_from;
  AddressGroup* ship_to;
  AddressGroup* order_accept;
  AddressGroup* order_origin;
  AddressGroup* fifth_group;
  JurControlRec* control;
  LocalPointRec* local_point;
  TypeLettersRec* letters;
  SecondaryRec* secondary;
  JurCodesRec* codes;
};

// In: the records into the blocks. Out: the blocks back into the records.
void transfer_juris_records(const JurisRecords& r, Tax010Parm& p, JurisBlock& j, Direction direction);

}  // namespace taxengine
