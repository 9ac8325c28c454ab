// The key descriptions the keyed files of the tax family are created with, in the record file
// library's form: {offset, length, flags} entries ended by an offset of -1. Flag 1 starts a text
// key, 32 continues the key before it, 128 allows equal keys, 64 orders descending.
#pragma once

#include "recfile/isam.h"

namespace taxdata::keys {

// Nexus database.
extern const recfile::KeyDescEntry npcomprf[];
extern const recfile::KeyDescEntry npstnex[];
extern const recfile::KeyDescEntry nplocnex[];
extern const recfile::KeyDescEntry prodconv[];

// Product taxability and tax master files, and the work files of the update jobs.
extern const recfile::KeyDescEntry prdstpf[];
extern const recfile::KeyDescEntry prdcnpf[];
extern const recfile::KeyDescEntry prdlopf[];
extern const recfile::KeyDescEntry taxstpf[];
extern const recfile::KeyDescEntry taxcnpf[];
extern const recfile::KeyDescEntry taxlopf[];
extern const recfile::KeyDescEntry ptmpupd[];
extern const recfile::KeyDescEntry ttmpupd[];

}  // namespace taxdata::keys
