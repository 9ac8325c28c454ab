// TEMPORARY: the record file library's error text until the library lands on main.
#pragma once
namespace recfile {
const char* isam_error_text();
}  // namespace recfile
