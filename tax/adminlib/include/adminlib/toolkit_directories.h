// The toolkit library's directory reader: a directory key of QLTTAX.INI with a final "/".
//
// QLTOUT is read from section QLTTAX, where it lives; every other key (TOOLKITOUT, TOOLKITEXE)
// from section TOOLKIT, with no fall-back to another key.
#pragma once

#include "taxdata/directories.h"

namespace adminlib {

// The value with one "/" added when it does not already end with one. A missing or empty key
// records in the tax record kind 6 "Not Found" naming the key, a value that leaves no room for
// the "/" kind 6 "File Name Too Long"; both give false and an empty out.
bool toolkit_read_directory(const char* key, taxdata::PathBuffer& out);

}  // namespace adminlib
