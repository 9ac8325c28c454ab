/*
 * Keeps one table row per kind of the zip job window and finds a row by its kind. The form's
 * set-up, card handling and reset all read from it, so a kind's texts, files and locks are changed
 * here alone. Rows live as long as the program, so a pointer from Find can be kept. A kind without
 * a card also has no card file, reset text or write failure text, so a caller must test card
 * before using those.
 */
#include "zip_kinds.h"

#include "masters/zip_jobs/zip_job_form.h"

namespace masters::zip_kinds {
namespace {

// A macro and not a constant, because only literals join with the text before them at compile
// time.
#define LATER_LINE "\r\nClick OK to wait or Cancel to return to the report at a later time."

// Load and update both take this lock first, so either one keeps the other out.
constexpr Lock kMasterLock = {"zip040.lck", false, "Warning. Another user is updating ZIP Master File."};
// The file is the one the code report locks for itself, so a master job and that report wait for
// each other.
constexpr Lock kMasterCodeReportLock = {
    "zip050.lck", true,
    "Another user is running the ZIP Code Directory report.\r\n"
    "Click OK to wait or Cancel to return to Load Zip Master File at a later time."};
constexpr Lock kMasterRangeReportLock = {"zip055.lck", true,
                                         "Another user is running the ZIP Range Directory report." LATER_LINE};
// Fills unused slots; its null file ends a row's lock list.
constexpr Lock kNoLock = {nullptr, false, nullptr};

// Values follow the field order of Kind. Many neighbours are plain strings, so two swapped texts
// would still compile; check a new row field by field.
const Kind kKinds[] = {
    {kZipMasterLoad, "Load ZIP Master File", "Load ZIP Master File", 34, ZipCard::load, "parmz010", "zipseq",
     "This will set the Load ZIP Master File parameters to its default values.", "Unable to update parmz010 file ! ",
     "POSTLOAD", "ZIP010", {kMasterLock, kMasterCodeReportLock, kMasterRangeReportLock}, nullptr, nullptr},
    {kZipMasterUpdate, "Update ZIP Master File", "Update ZIP Master File", 21, ZipCard::update, "parmz040",
     "zipupdt", "This will set the Update ZIP Master File parameters to its default values.",
     "Unable to update parmz040 file ! ", "POSTLOAD", "ZIP040",
     {kMasterLock, kMasterCodeReportLock, kMasterRangeReportLock}, "zip040.out", "zip040."},
    {kZipCountyLoad, "Load County File", "Load County File", 22, std::nullopt, nullptr, "cntyseq", nullptr, nullptr,
     "POSTLOAD", "ZIP080", {{"zip070.lck", false, "Warning. Another user is loading ZIP County File."}, kNoLock, kNoLock},
     nullptr, nullptr},
    {kZipCodeReport, "ZIP Code Directory Report", "ZIP Code Directory Report", 24, ZipCard::code_report, "parmz050",
     nullptr, "This will set the ZIP Code Directory Report parameter to its default values. ",
     "Unable to update parmz050 file ! ", "POSTLIST", "ZIP050",
     {{"zip050.lck", true, "Another user is running the ZIP Code Directory report." LATER_LINE}, kNoLock, kNoLock},
     "zip050.out", "zip050."},
    {kZipRangeReport, "ZIP Range Directiory Report", "ZIP Range Directory Report", 25, ZipCard::range_report,
     "parmz055", nullptr, "This will set the ZIP Range Directory Report parameters to its default values.",
     "Unable to update parmz055 file ! ", "POSTLIST", "ZIP055",
     {{"zip055.lck", true, "Another user is running the ZIP Range Directory report." LATER_LINE}, kNoLock, kNoLock},
     "zip055.out", "zip055."},
    {kZipCountyReport, "County Directory Report", "County Directory Report", 26, std::nullopt, nullptr, "zipstapd",
     nullptr, nullptr, "POSTLIST", "ZIP070",
     {{"zip070.lck", true, "Another user is running the ZIP County Directory report." LATER_LINE}, kNoLock, kNoLock},
     "zip070.out", "zip070."},
};

#undef LATER_LINE

}  // namespace

// Returns null for a kind without a row, which callers must test before use.
const Kind* Find(int16_t kind) {
  for (const Kind& entry : kKinds)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace masters::zip_kinds
