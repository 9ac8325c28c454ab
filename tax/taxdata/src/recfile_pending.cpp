// TEMPORARY: stands in for the record file library's error interface until it lands on main.
#include "recfile/error.h"
namespace recfile {
LastError last_error() { return {}; }
const char* isam_error_text() { return "Error    0 (line    0, ISAMV3)"; }
}  // namespace recfile
