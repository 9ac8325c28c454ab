// The one export macro. Everything is hidden by default (-fvisibility=hidden); a deliverable's
// extern "C" entry points and the tables a module publishes are marked with API_EXPORT.
#pragma once

#define API_EXPORT __attribute__((visibility("default")))
