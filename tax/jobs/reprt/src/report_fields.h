// How the reports print the fields of the master records.
#pragma once

#include <string>

namespace qltreprt {

// A CCYYMMDD field as MM/DD/CCYY.
std::string listed_date(const char* ccyymmdd);

}  // namespace qltreprt
