// The copies the ...ALIGNED exports make of a caller's record: field by field, in field order,
// into a record of the same layout. A text field takes at most its width of characters, stops at
// a NUL and is filled with NULs; a one-character flag is copied unchanged.
#pragma once

#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/stnexus.h"

namespace adminlib {

taxdata::merchant_profile aligned_copy(const taxdata::merchant_profile& in);
taxdata::stnexus aligned_copy(const taxdata::stnexus& in);
taxdata::loclnexus aligned_copy(const taxdata::loclnexus& in);
taxdata::prodconv_data aligned_copy(const taxdata::prodconv_data& in);

}  // namespace adminlib
