// QLTTAXGEN and TAXGENALIGNED: a request in any mode over the ten jurisdiction records and the
// nine general records.
#include <cstring>

#include "calc_export.h"
#include "general_records.h"
#include "jurisdiction_records.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"

namespace taxengine {
namespace {

// The jurisdiction records go in first, so that the customer record's invoice number, when
// given, is the one the request carries; both get it back.
uint8_t general_request(int32_t mode, const JurisRecords& juris, const GeneralRecords& general) {
  // Holds just the codes pointer, so the refusal below can use it before any block exists.
  const auto fail = [codes = general.codes](int32_t code) {
    if (codes != nullptr) codes->return_code = code;
  };
  // The function code sits in the header, so this test must come before the next line reads
  // through the pointer.
  if (general.header == nullptr) return refuse_missing_record("no header record", fail);
  char* function_code = general.header->zip_code;
  // Both the open test and the later transfer into the block see the capitals. In a call from
  // TAXGENALIGNED the text changed here is the aligned copy's.
  taxdata::field_upper(function_code, sizeof general.header->zip_code);
  return guarded_call<uint8_t>(
      [&] {
        if (is_open_function(function_code)) guard_open_call();
        Tax010Parm p;
        JurisBlock j;
        tax010_clear_block(p);
        tax010_clear_result(j);
        transfer_juris_records(juris, p, j, Direction::in);
        transfer_general_records(general, p, Direction::in);
        int32_t dispatch_mode = mode;
        const uint8_t status = tax010_dispatch(p, dispatch_mode, j);
        // Reached for every status the dispatcher returns. If the dispatch throws instead, the
        // records keep their contents apart from the upper-cased function code and the return code
        // set by fail.
        transfer_juris_records(juris, p, j, Direction::out);
        transfer_general_records(general, p, Direction::out);
        return status;
      },
      [&] { fail(QLT_RC_INTERNAL); }, uint8_t{0});
}

// A caller's record at any address, worked on in an aligned copy and copied back.
template <typename Record>
class AlignedCopy {
 public:
  // memcpy works on bytes, so the caller's address needs no particular alignment; a plain
  // assignment through the pointer would. For a null caller copy_ stays unfilled.
  explicit AlignedCopy(Record* caller) : caller_(caller) {
    if (caller_ != nullptr) std::memcpy(static_cast<void*>(&copy_), static_cast<const void*>(caller_), sizeof copy_);
  }
  // Writes the whole record back at the end of the scope, also after a failed request, which is
  // how a return code left in the copy reaches the caller.
  ~AlignedCopy() {
    if (caller_ != nullptr) std::memcpy(static_cast<void*>(caller_), static_cast<const void*>(&copy_), sizeof copy_);
  }
  // Two objects for one caller record would each write it back, the later one over the earlier, so
  // copying is ruled out.
  AlignedCopy(const AlignedCopy&) = delete;
  AlignedCopy& operator=(const AlignedCopy&) = delete;

  // Null stays null, so that the transfer functions skip the record and never see the unfilled
  // copy.
  Record* get() { return caller_ != nullptr ? &copy_ : nullptr; }

 private:
  // Not owned; it must stay valid until the destructor has written through it.
  Record* caller_;
  // Starts on an eight-byte boundary whatever address the caller passed.
  alignas(8) Record copy_;
};

}  // namespace
}  // namespace taxengine

using namespace taxengine;

extern "C" API_EXPORT uint8_t QLTTAXGEN(int32_t mode, AddressGroup* ship_from, AddressGroup* ship_to,
                                        AddressGroup* order_accept, AddressGroup* order_origin,
                                        AddressGroup* fifth_group, JurControlRec* control,
                                        LocalPointRec* local_point, TypeLettersRec* letters, SecondaryRec* secondary,
                                        JurCodesRec* juris_codes, LineHeaderRec* header, AmountsRec* amounts,
                                        ProductRec* product, OverrideRec* overrides, CustomerRec* customer,
                                        CodesRec* codes, TaxesRec* taxes, RatesRec* rates, OptionsRec* options) {
  // Both braced lists fill their structs by position, so the arguments must keep the order of the
  // members. The five address groups have the same type, and the compiler would accept two of them
  // swapped.
  return general_request(mode,
                         {ship_from, ship_to, order_accept, order_origin, fifth_group, control, local_point, letters,
                          secondary, juris_codes},
                         {header, amounts, product, overrides, customer, codes, taxes, rates, options});
}

extern "C" API_EXPORT uint8_t TAXGENALIGNED(int32_t mode, AddressGroup* ship_from, AddressGroup* ship_to,
                                            AddressGroup* order_accept, AddressGroup* order_origin,
                                            AddressGroup* fifth_group, JurControlRec* control,
                                            LocalPointRec* local_point, TypeLettersRec* letters,
                                            SecondaryRec* secondary, JurCodesRec* juris_codes, LineHeaderRec* header,
                                            AmountsRec* amounts, ProductRec* product, OverrideRec* overrides,
                                            CustomerRec* customer, CodesRec* codes, TaxesRec* taxes, RatesRec* rates,
                                            OptionsRec* options) {
  // Every record is copied to aligned storage first, so that no number of the caller's is ever
  // read or written at an address its type does not allow.
  AlignedCopy<AddressGroup> a1(ship_from), a2(ship_to), a3(order_accept), a4(order_origin), a5(fifth_group);
  // These objects have to outlive the call at the end, because general_request works on their
  // copies through the pointers from get().
  AlignedCopy<JurControlRec> a6(control);
  AlignedCopy<LocalPointRec> a7(local_point);
  AlignedCopy<TypeLettersRec> a8(letters);
  AlignedCopy<SecondaryRec> a9(secondary);
  AlignedCopy<JurCodesRec> a10(juris_codes);
  AlignedCopy<LineHeaderRec> g1(header);
  AlignedCopy<AmountsRec> g2(amounts);
  AlignedCopy<ProductRec> g3(product);
  AlignedCopy<OverrideRec> g4(overrides);
  AlignedCopy<CustomerRec> g5(customer);
  AlignedCopy<CodesRec> g6(codes);
  AlignedCopy<TaxesRec> g7(taxes);
  AlignedCopy<RatesRec> g8(rates);
  AlignedCopy<OptionsRec> g9(options);
  // The status is computed first, then the copies are written back in reverse order of
  // declaration. If the caller passes one record as both ship_from and ship_to, a2 is written
  // before a1, and the contents of a1 remain.
  return general_request(mode,
                         {a1.get(), a2.get(), a3.get(), a4.get(), a5.get(), a6.get(), a7.get(), a8.get(), a9.get(),
                          a10.get()},
                         {g1.get(), g2.get(), g3.get(), g4.get(), g5.get(), g6.get(), g7.get(), g8.get(), g9.get()});
}
