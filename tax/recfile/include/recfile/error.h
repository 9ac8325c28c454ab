// The library's one last-error record per process and the codes it holds.
//
// Every failing operation records (source unit, function number, code, line) and returns -1. A
// recording with code 0 keeps the earlier code, so that the last error names the first real cause.
#pragma once

#include <cstdint>

namespace recfile {

enum class SourceUnit : uint16_t { Isam, Btree, Flen, Mu, Lock };

enum ErrorCode : int {
  kKeepCode = 0,
  kSeekFailed = 1,
  kShortRead = 2,
  kHeaderNotRefreshed = 3,
  kHeaderWriteAtRelease = 4,
  kShortWrite = 5,
  kNoMemory = 6,
  kCannotCreate = 7,
  kCannotOpen = 8,
  kCannotClose = 9,
  kFileExists = 10,
  kDataFileMissing = 11,
  kLockNotObtained = 13,
  kLocksNotReleased = 14,
  kRecordLocked = 15,
  kLockNotReleased = 16,
  kLockTableFull = 18,
  kHeldExclusively = 19,
  kBadArgument = 20,
  kNotInThisMode = 21,
  kBadFile = 22,
  kRepositionFailed = 23,
  kUserHeaderNotWritten = 101,
  kCacheNotSetUp = 105,
  kHeaderNotWrittenAtCreate = 115,
  kHandlesNotAllocatedAtCreate = 117,
  kFileMissing = 126,
  kNotMaster = 127,
  kNotDataFile = 128,
  kReadOnlyWrite = 129,
  kNoFreeTreeSlot = 131,
  kKeyTooLong = 135,
  kHeaderUnreadable = 137,
  kHandlesNotAllocatedAtOpen = 138,
  kNotClosedCleanly = 142,
  kKeyTypeTwo = 143,
  kTooManyNodeAreas = 236,
  kTreeEmpty = 238,
  kBadKeyDescription = 344,
  kBadKeyCount = 345,
  kNoCurrentRecord = 348,
  kNotReadWithContents = 349,
  kKeyNumberOutOfRange = 351,
  kKeyPointsElsewhere = 352,
  kOldKeyMissing = 354,
  kKeyPresentRestoreFailed = 355,
  kKeyPresent = 357,
  kCountsDiffer = 362,
  kRolledBack = 363,  // a note: a change cut short was rolled back from its journal
};

struct LastError {
  uint16_t code;
  uint16_t line;
  uint16_t function;
  SourceUnit unit;
};

// Stores the error unless code is 0; always gives -1.
int record_error(SourceUnit unit, int function, int code, int line);
// Stores what the library did on its own (not a failure) in the same record; gives 0.
int record_note(SourceUnit unit, int function, int code, int line);

// The last error recorded in this process ({0, 0, 0, Isam} before any).
LastError last_error();

// "Error %4d (line %4d, %s)" of the last error, in a buffer the next call overwrites.
const char* isam_error_text();

// Forgets the last error (a test starting afresh; a caller after handling one).
void clear_last_error();

}  // namespace recfile

#define RECFILE_FAIL(unit, function, code) ::recfile::record_error((unit), (function), (code), __LINE__)
#define RECFILE_NOTE(unit, function, code) ::recfile::record_note((unit), (function), (code), __LINE__)
