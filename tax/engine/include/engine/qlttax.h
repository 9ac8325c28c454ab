/* The exports of the QLTTAX library, the sales and use tax calculation engine.
 *
 * Open the engine with QLTTAXOPEN (or a request carrying "OPEN " or "OPENN" in its function code
 * field), run calculations, close it with QLTTAXCLOSE. The open, close and calculation exports
 * return 1 for success and 0 for failure, with the detail in the caller's return_code (a
 * QLT_RC_... value). Any thread may call any export; the engine serves one call at a time.
 *
 * Usable from C and C++. */
#ifndef QLTTAX_QLTTAX_H
#define QLTTAX_QLTTAX_H

#include "engine/caller_records.h"
#include "engine/parameter_block.h"

/* The largest texts the unsized exports write, without their NUL. */
#define QLT_ERROR_TEXT_MAX 255
#define QLT_VERSION_TEXT_MAX 449

#ifdef __cplusplus
extern "C" {
#endif

uint8_t QLTTAXOPEN(void);
uint8_t QLTTAXCLOSE(void);

/* A tax request (mode '2'). address is required and carries the function code in zip_code; the
 * other records may be null and are then skipped in both directions. Every record given is
 * filled back from the engine's blocks, also on failure. */
uint8_t QLTTAXCALC(CalcAddressRec* address, ShortAmountsRec* amounts, CalcProductRec* product,
                   CalcOverrideRec* overrides, CalcCustomerRec* customer, ShortCodesRec* codes,
                   ShortTaxesRec* taxes, ShortRatesRec* rates);

/* The general record set, a tax request (mode '2'); not an exemption call. header is required
 * and carries the function code in zip_code; the other records may be null and are then
 * skipped in both directions. Every record given is filled back, also on failure; the last
 * element of taxes and of rates receives the total of the levels. */
uint8_t QLTTAXEXEMPT(LineHeaderRec* header, AmountsRec* amounts, ProductRec* product, OverrideRec* overrides,
                     CustomerRec* customer, CodesRec* codes, TaxesRec* taxes, RatesRec* rates,
                     OptionsRec* options);

/* Tax requests over the smallest record sets: every record is required (a missing one gives
 * status 0 and QLT_RC_INTERNAL in codes when codes is given). Only the state's type letter comes
 * from the caller. QLTTAXSIMPL also clears exempt_all; QLTTAXMIN computes a gross line (mode
 * blank, taken as '2'). address carries the function code in zip_code; every record is filled
 * back, also on failure. */
uint8_t QLTTAXSIMPL(SimplAddressRec* address, ShortAmountsRec* amounts, SimplProductRec* product,
                    SimplCustomerRec* customer, ShortCodesRec* codes, ShortTaxesRec* taxes,
                    ShortRatesRec* rates);
uint8_t QLTTAXMIN(MinAddressRec* address, ShortAmountsRec* amounts, MinProductRec* product,
                  ShortCodesRec* codes, ShortTaxesRec* taxes, ShortRatesRec* rates);

/* A request over the caller's own blocks, used in place and not cleared (QLT_MODE_...). Both
 * blocks are required; bytes 348 to 355 of the jurisdiction block are set to spaces. */
uint8_t QLTTAXCMN(Tax010Parm* parameters, int32_t mode, JurisBlock* jurisdiction);

/* ---- Jurisdiction requests ---- */

/* The jurisdiction of a line (mode '1'): which point supplies the local jurisdiction, the
 * secondary jurisdiction and the type letter of every level. Every record may be null and is
 * then skipped in both directions; every record given is filled back, also on failure. The
 * status byte is 1 or 0; the detail is in codes (juris_rc and the point codes). */
uint8_t QLTTAXJUR(AddressGroup* ship_from, AddressGroup* ship_to, AddressGroup* order_accept,
                  AddressGroup* order_origin, AddressGroup* fifth_group, JurControlRec* control,
                  LocalPointRec* local_point, TypeLettersRec* letters, SecondaryRec* secondary,
                  JurCodesRec* codes);

/* A request in any mode (QLT_MODE_...) over the ten jurisdiction records and the nine general
 * records: jurisdiction only, tax, or the tax of the jurisdiction chosen among the points.
 * header is required and carries the function code in zip_code; the other records may be null
 * and are then skipped in both directions. Every record given is filled back, also on failure;
 * the last element of taxes and of rates receives the total of the levels. When both control
 * and customer are given, the customer record's invoice number is the request's. */
uint8_t QLTTAXGEN(int32_t mode, AddressGroup* ship_from, AddressGroup* ship_to, AddressGroup* order_accept,
                  AddressGroup* order_origin, AddressGroup* fifth_group, JurControlRec* control,
                  LocalPointRec* local_point, TypeLettersRec* letters, SecondaryRec* secondary,
                  JurCodesRec* juris_codes, LineHeaderRec* header, AmountsRec* amounts, ProductRec* product,
                  OverrideRec* overrides, CustomerRec* customer, CodesRec* codes, TaxesRec* taxes,
                  RatesRec* rates, OptionsRec* options);
/* The same for records at any address, aligned or not. */
uint8_t TAXGENALIGNED(int32_t mode, AddressGroup* ship_from, AddressGroup* ship_to, AddressGroup* order_accept,
                      AddressGroup* order_origin, AddressGroup* fifth_group, JurControlRec* control,
                      LocalPointRec* local_point, TypeLettersRec* letters, SecondaryRec* secondary,
                      JurCodesRec* juris_codes, LineHeaderRec* header, AmountsRec* amounts, ProductRec* product,
                      OverrideRec* overrides, CustomerRec* customer, CodesRec* codes, TaxesRec* taxes,
                      RatesRec* rates, OptionsRec* options);

/* ---- end of jurisdiction requests ---- */

/* The text of the last failure: at most QLT_ERROR_TEXT_MAX characters and a NUL into buffer,
 * which it returns (null when buffer is null). */
char* QLTTAX_IO_ERR(char* buffer);
/* The same into a buffer of size bytes: at most size - 1 characters and a NUL; nothing when
 * size is 0 or less. Returns buffer. */
char* QLTTAX_IO_ERR_SIZED(char* buffer, int32_t size);
/* The same text, held by the library until the next engine call. */
const char* TAX010_IO_ERR(void);

/* The library's version text: at most QLT_VERSION_TEXT_MAX characters and a NUL. Returns 1
 * (0 when buffer is null). */
int32_t TAXVERSIONINFO(char* buffer);
/* The same into a buffer of size bytes; returns 1 when the whole text fitted, else 0 (the text
 * is cut to size - 1 characters and a NUL). */
int32_t TAXVERSIONINFO_SIZED(char* buffer, int32_t size);

/* What the engine used for the last request. Direction 0 fetches: the line's state table row
 * (124 bytes), the 36 working flags, the line's state number, the run date (8 characters), the
 * computation's working gross amount and state letter, and, when the last tax request saved
 * them and mode is not '1', the county and local tax master records of the primary (a) and
 * secondary (b) jurisdictions into the records the four references point to; it returns 1 when
 * it handed out records, else 0, and forgets them either way. Direction 1 saves the four
 * referenced records (the engine does this itself after a request). Null outputs are skipped. */
uint8_t PROCESS_TAX010_COMMON_DATA(char** county_a, char** county_b, char** local_a, char** local_b,
                                   char* state_row, char* working_flags, int32_t* state_number,
                                   char* run_date, double* gross_amount, char* state_letter,
                                   int32_t mode, uint8_t direction);

#ifdef __cplusplus
}
#endif

#endif
