// The KMRRES library's exports: resource files (numbered records, stored inverted) logged and read
// by the processes of the machine through one shared table of logged files and loaded resources.
//
// A process starts an instance, logs the files it wants and reads records by id; lookups go
// through the files of the calling instance, most recently logged or used first. Every failure
// is fatal: the instance's message callback gets "Resource Manager (<code>/<number>)." and the
// process ends with exit code 251 (250 when memory runs out).
//
// Every operation has a form ending in 32 and a widening form with the same arguments, the
// instance id first; their results only differ in width.
#pragma once

#include <cstdint>

#include "platform/export.h"

extern "C" {

// Called with the fatal text just before the process ends.
using ResourceMessageCallback = void (*)(const char* text);

// Flags of _INITRESOURCES32.
inline constexpr uint32_t kResourceCountUses = 0x01;  // gets and releases count; else a get sets 1

// Starts an instance; the reserved argument is not used (pass 0). The result is the instance id.
API_EXPORT uint32_t _INITRESOURCES32(ResourceMessageCallback callback, uint32_t flags, uint32_t reserved);
// Ends the instance: its files leave the table and its loaded data is freed. 1.
API_EXPORT int16_t _FREERESOURCES32(uint32_t instance);
// The file id of the path when this instance logged it, else 0.
API_EXPORT uint32_t _ISLOGRESFILE32(uint32_t instance, const char* path);
// Logs the file (a full path of at most 260 characters) and gives its file id.
API_EXPORT uint32_t _LOGRESFILE32(uint32_t instance, const char* path);
// Frees the file's loaded resources, closes it and takes it out of the table; 1, or 0 for a file
// this instance has not logged (likewise for use, hide, show and protect).
API_EXPORT int16_t _CLEARRESFILE32(uint32_t instance, uint32_t file);
API_EXPORT int16_t _ISRESOURCE32(uint32_t instance, int32_t id);
// The record's data (loaded on the first get), valid until its file is cleared or the resource
// deleted; null when no visible file of the instance holds the id.
API_EXPORT void* _GETRESOURCE32(uint32_t instance, int32_t id);
// One use less (the data stays loaded while memory allows); 1, or 0 when not found.
API_EXPORT int16_t _RELEASERESOURCE32(uint32_t instance, int32_t id);
// Puts the file first in the lookups and makes it visible.
API_EXPORT int16_t _USERESFILE32(uint32_t instance, uint32_t file);
API_EXPORT int16_t _HIDERESFILE32(uint32_t instance, uint32_t file);
API_EXPORT int16_t _SHOWRESFILE32(uint32_t instance, uint32_t file);
API_EXPORT int16_t _ISRESINUSE32(uint32_t instance, int32_t id);
// Writes the loaded data of the record back into its file; 1, or 0 when not found.
API_EXPORT int16_t _SAVERESOURCE32(uint32_t instance, int32_t id);
// Closes the file until its next access.
API_EXPORT int16_t _PROTECTRESFILE32(uint32_t instance, uint32_t file);
// Loads the data without counting a use; 1, or 0 when not found.
API_EXPORT int16_t _PRELOADRESOURCE32(uint32_t instance, int32_t id);
// The size of the data (as loaded, else as stored); 0 when not found.
API_EXPORT uint32_t _SIZEOFRESOURCE32(uint32_t instance, int32_t id);
// Gives the loaded data, used exactly once, a new size; the file changes when it is saved.
API_EXPORT void* _RESRESIZE32(uint32_t instance, int32_t id, uint32_t size);
// Appends a record to the file (a new id of that file, fewer than 65535 bytes); 1, or 0 for a
// file this instance has not logged.
API_EXPORT int16_t _ADDRESOURCE32(uint32_t instance, uint32_t file, int32_t id, const void* data, uint32_t size);
// Takes the record out of its file; 1, or 0 when not found.
API_EXPORT int16_t _DELETERESOURCE32(uint32_t instance, int32_t id);
// Appends a huge record (any length) to the file.
API_EXPORT int16_t _ADDHUGERESOURCE32(uint32_t instance, uint32_t file, int32_t id, const void* data,
                                      uint32_t length);
API_EXPORT int16_t _ISRESOURCEHUGE32(uint32_t instance, int32_t id);

API_EXPORT uint32_t _INITRESOURCES(ResourceMessageCallback callback, uint32_t flags, uint32_t reserved);
API_EXPORT int32_t _FREERESOURCES(uint32_t instance);
API_EXPORT uint32_t _ISLOGRESFILE(uint32_t instance, const char* path);
API_EXPORT uint32_t _LOGRESFILE(uint32_t instance, const char* path);
API_EXPORT int32_t _CLEARRESFILE(uint32_t instance, uint32_t file);
API_EXPORT int32_t _ISRESOURCE(uint32_t instance, int32_t id);
API_EXPORT void* _GETRESOURCE(uint32_t instance, int32_t id);
API_EXPORT int32_t _RELEASERESOURCE(uint32_t instance, int32_t id);
API_EXPORT int32_t _USERESFILE(uint32_t instance, uint32_t file);
API_EXPORT int32_t _HIDERESFILE(uint32_t instance, uint32_t file);
API_EXPORT int32_t _SHOWRESFILE(uint32_t instance, uint32_t file);
API_EXPORT int32_t _ISRESINUSE(uint32_t instance, int32_t id);
API_EXPORT int32_t _SAVERESOURCE(uint32_t instance, int32_t id);
API_EXPORT int32_t _PROTECTRESFILE(uint32_t instance, uint32_t file);
API_EXPORT int32_t _PRELOADRESOURCE(uint32_t instance, int32_t id);
API_EXPORT uint32_t _SIZEOFRESOURCE(uint32_t instance, int32_t id);
API_EXPORT void* _RESRESIZE(uint32_t instance, int32_t id, uint32_t size);
API_EXPORT int32_t _ADDRESOURCE(uint32_t instance, uint32_t file, int32_t id, const void* data, uint32_t size);
API_EXPORT int32_t _DELETERESOURCE(uint32_t instance, int32_t id);
API_EXPORT int32_t _ADDHUGERESOURCE(uint32_t instance, uint32_t file, int32_t id, const void* data, uint32_t length);
API_EXPORT int32_t _ISRESOURCEHUGE(uint32_t instance, int32_t id);

}  // extern "C"
