// QLTTAXJUR: the jurisdiction of a line (mode '1') from the ten jurisdiction records.
#include "blocks.h"
#include "dispatcher.h"
#include "export_call.h"
#include "jurisdiction_records.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"

using namespace taxengine;

extern "C" API_EXPORT uint8_t QLTTAXJUR(AddressGroup* ship_from, AddressGroup* ship_to, AddressGroup* order_accept,
                                        AddressGroup* order_origin, AddressGroup* fifth_group,
                                        JurControlRec* control, LocalPointRec* local_point,
                                        TypeLettersRec* letters, SecondaryRec* secondary, JurCodesRec* codes) {
  const JurisRecords records{ship_from, ship_to,     order_accept, order_origin, fifth_group,
                             control,   local_point, letters,      secondary,    codes};
  // No record carries a function code: every request here is a jurisdiction request. A request
  // that could not be carried out leaves its reason in the error text only: every juris_rc
  // value already has a meaning.
  return guarded_call<uint8_t>(
      [&] {
        Tax010Parm p;
        JurisBlock j;
        tax010_clear_block(p);
        tax010_clear_result(j);
        transfer_juris_records(records, p, j, Direction::in);
        int32_t mode = QLT_MODE_JURISDICTION;
        const uint8_t status = tax010_dispatch(p, mode, j);
        transfer_juris_records(records, p, j, Direction::out);
        return status;
      },
      [] {}, uint8_t{0});
}
