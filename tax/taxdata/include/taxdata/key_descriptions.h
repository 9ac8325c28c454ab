// The key descriptions the keyed files of the tax family are created with, in the record file
// library's form: {offset, length, flags} entries ended by an offset of -1. Flag 1 starts a text
// key, 32 continues the key before it, 128 allows equal keys, 64 orders descending.
#pragma once

#include "recfile/isam.h"

namespace taxdata::keys {

// Nexus database.
extern const recfile::KeySegment npcomprf[];
extern const recfile::KeySegment npstnex[];
extern const recfile::KeySegment nplocnex[];
extern const recfile::KeySegment prodconv[];

// Product taxability and tax master files, and the work files of the update jobs.
extern const recfile::KeySegment prdstpf[];
extern const recfile::KeySegment prdcnpf[];
extern const recfile::KeySegment prdlopf[];
extern const recfile::KeySegment taxstpf[];
extern const recfile::KeySegment taxcnpf[];
extern const recfile::KeySegment taxlopf[];
extern const recfile::KeySegment ptmpupd[];
extern const recfile::KeySegment ttmpupd[];

}  // namespace taxdata::keys
