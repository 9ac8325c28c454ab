// Function numbers stored with each recorded error, one per operation of the library.
#pragma once

namespace recfile::fn {

// File layer.
inline constexpr int kCreate = 100;
inline constexpr int kWriteUserHeader = 101;
inline constexpr int kReadUserHeader = 102;
inline constexpr int kOpen = 103;
inline constexpr int kAddTree = 104;
inline constexpr int kSetCache = 105;
inline constexpr int kAllocUnit = 106;
// Recorded by the read that takes the file lock. The transfer beneath it has by then recorded
// kReadUnit, so one failed read can record both numbers.
inline constexpr int kReadUnitLocked = 108;
inline constexpr int kWriteUnitLocked = 109;
inline constexpr int kClose = 110;
inline constexpr int kFlush = 111;
inline constexpr int kUsedCount = 112;
inline constexpr int kWriteHeader = 115;
inline constexpr int kReadHeader = 116;
inline constexpr int kTreeSetUp = 119;
inline constexpr int kReadUnit = 120;
// The write without locking, used for slots, nodes and units put on the free list alike.
inline constexpr int kWriteUnit = 121;
inline constexpr int kFreeUnit = 122;
// Recorded when a cache page could not be filled, after kReadUnit for the same transfer.
inline constexpr int kCachePage = 123;
inline constexpr int kRecover = 126;

// B-tree layer.
inline constexpr int kFindEqual = 200;
inline constexpr int kSetMode = 201;
inline constexpr int kPrev = 203;
inline constexpr int kFindGe = 204;
inline constexpr int kFirst = 206;
inline constexpr int kLast = 207;
inline constexpr int kNext = 208;
inline constexpr int kInsert = 209;
inline constexpr int kDelete = 210;
inline constexpr int kOrder = 212;
inline constexpr int kHasTieBreaker = 229;
inline constexpr int kLockRecord = 230;
inline constexpr int kMuLock = 232;
inline constexpr int kMuRelease = 233;

// Keyed files.
inline constexpr int kIsamCreate = 300;
// Covers faults in single entries of the caller's key description; too many keys, and sizes that
// do not fit, are recorded under kIsamCreate.
inline constexpr int kConvertKeys = 301;
inline constexpr int kIsamOpen = 302;
// Covers the description read back from a data file, including the size checks that follow.
inline constexpr int kParseKeys = 304;
inline constexpr int kIsamClose = 305;
inline constexpr int kIsamAdd = 306;
inline constexpr int kIsamFlush = 307;
inline constexpr int kSearchStage = 308;
inline constexpr int kIsamRewrite = 309;
inline constexpr int kReadRecno = 310;
inline constexpr int kReadFirst = 312;
inline constexpr int kReadRelative = 316;
inline constexpr int kSelectKey = 317;
inline constexpr int kIsamDelete = 318;
inline constexpr int kReadKey = 319;
inline constexpr int kCreateIndex = 320;
inline constexpr int kKeyUpdate = 322;
inline constexpr int kIsamLock = 323;
// Used when the setting is applied to every key of a file; kSetBuffers stands for a single key or
// for the call without a file.
inline constexpr int kSetBuffersAll = 332;
inline constexpr int kSetBuffers = 333;
inline constexpr int kAllocRecord = 334;
inline constexpr int kFetch = 336;

// Process number file.
inline constexpr int kProcessId = 0;

}  // namespace recfile::fn
