// The engine's keys of a module's option file: PRINT_SPEED, SLEW_SPEED, DARKNESS and QUANTITY.
#pragma once

#include "formats/engine/label_job.h"

namespace labelengine {

// Reads the keys from the file into the job; a missing file leaves the job as it is.
void read_label_options(LabelJob& job, const char* name);

}  // namespace labelengine
