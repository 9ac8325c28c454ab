// TEMPORARY: stands in for the record file library's error text until it lands on main.
namespace recfile {
const char* isam_error_text() { return "Error    0 (line    0, ISAMV3)"; }
}  // namespace recfile
