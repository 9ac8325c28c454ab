// A KMRTOKEN that lacks one of the ordinals the binder fetches (40): it must count as missing.
#include "platform/module_tables.h"

extern "C" {

API_EXPORT int incomplete_entry() { return 0; }

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {18, "incomplete_entry"}, {19, "incomplete_entry"}, {20, "incomplete_entry"}, {21, "incomplete_entry"},
    {22, "incomplete_entry"}, {23, "incomplete_entry"}, {24, "incomplete_entry"}, {25, "incomplete_entry"},
    {26, "incomplete_entry"}, {27, "incomplete_entry"}, {28, "incomplete_entry"}, {29, "incomplete_entry"},
    {30, "incomplete_entry"}, {31, "incomplete_entry"}, {32, "incomplete_entry"}, {33, "incomplete_entry"},
    {34, "incomplete_entry"}, {35, "incomplete_entry"}, {36, "incomplete_entry"}, {37, "incomplete_entry"},
    {38, "incomplete_entry"}, {39, "incomplete_entry"}, {0, nullptr},
};

}
