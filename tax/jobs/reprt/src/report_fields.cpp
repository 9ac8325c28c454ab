// Printed forms of record fields.
#include "report_fields.h"

#include "jobs/frame/job_text.h"

namespace qltreprt {

std::string listed_date(const char* ccyymmdd) {
  return jobframe::format("%2.2s/%2.2s/%2.2s%2.2s", ccyymmdd + 4, ccyymmdd + 6, ccyymmdd, ccyymmdd + 2);
}

}  // namespace qltreprt
