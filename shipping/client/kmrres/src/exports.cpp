// The exported entry points over the process's instances. An instance id that this process did
// not start is fatal like every other failure of the library.
#include <map>
#include <memory>
#include <mutex>

#include "fatal.h"
#include "instance.h"
#include "kmrres/resources.h"

namespace {

using kmrres::Instance;

struct Instances {
  std::mutex lock;
  std::map<uint32_t, std::unique_ptr<Instance>> by_id;
};

Instances& instances() {
  static Instances* all = new Instances;  // never destroyed: exports may run during exit
  return *all;
}

Instance& instance(uint32_t id) {
  Instances& all = instances();
  std::lock_guard<std::mutex> guard(all.lock);
  auto it = all.by_id.find(id);
  if (it == all.by_id.end()) kmrres::fatal(nullptr, "in", static_cast<long>(id));
  return *it->second;
}

int16_t low16(int32_t value) { return static_cast<int16_t>(value); }

}  // namespace

extern "C" {

API_EXPORT uint32_t _INITRESOURCES32(ResourceMessageCallback callback, uint32_t flags, uint32_t /*reserved*/) {
  auto started = std::make_unique<Instance>(callback, flags);
  uint32_t id = started->id();
  Instances& all = instances();
  std::lock_guard<std::mutex> guard(all.lock);
  all.by_id[id] = std::move(started);
  return id;
}

API_EXPORT int16_t _FREERESOURCES32(uint32_t id) {
  instance(id).end();
  Instances& all = instances();
  std::lock_guard<std::mutex> guard(all.lock);
  all.by_id.erase(id);
  return 1;
}

API_EXPORT uint32_t _ISLOGRESFILE32(uint32_t id, const char* path) { return instance(id).is_logged(path); }
API_EXPORT uint32_t _LOGRESFILE32(uint32_t id, const char* path) { return instance(id).log(path); }
API_EXPORT int16_t _CLEARRESFILE32(uint32_t id, uint32_t file) { return instance(id).clear(file) ? 1 : 0; }
API_EXPORT int16_t _ISRESOURCE32(uint32_t id, int32_t record) { return instance(id).exists(low16(record)) ? 1 : 0; }
API_EXPORT void* _GETRESOURCE32(uint32_t id, int32_t record) { return instance(id).get(low16(record)); }
API_EXPORT int16_t _RELEASERESOURCE32(uint32_t id, int32_t record) {
  return instance(id).release(low16(record)) ? 1 : 0;
}
API_EXPORT int16_t _USERESFILE32(uint32_t id, uint32_t file) { return instance(id).use(file) ? 1 : 0; }
API_EXPORT int16_t _HIDERESFILE32(uint32_t id, uint32_t file) { return instance(id).hide(file) ? 1 : 0; }
API_EXPORT int16_t _SHOWRESFILE32(uint32_t id, uint32_t file) { return instance(id).show(file) ? 1 : 0; }
API_EXPORT int16_t _ISRESINUSE32(uint32_t id, int32_t record) { return instance(id).in_use(low16(record)) ? 1 : 0; }
API_EXPORT int16_t _SAVERESOURCE32(uint32_t id, int32_t record) { return instance(id).save(low16(record)) ? 1 : 0; }
API_EXPORT int16_t _PROTECTRESFILE32(uint32_t id, uint32_t file) { return instance(id).protect(file) ? 1 : 0; }
API_EXPORT int16_t _PRELOADRESOURCE32(uint32_t id, int32_t record) {
  return instance(id).preload(low16(record)) ? 1 : 0;
}
API_EXPORT uint32_t _SIZEOFRESOURCE32(uint32_t id, int32_t record) { return instance(id).size_of(low16(record)); }
API_EXPORT void* _RESRESIZE32(uint32_t id, int32_t record, uint32_t size) {
  return instance(id).resize(low16(record), size);
}
API_EXPORT int16_t _ADDRESOURCE32(uint32_t id, uint32_t file, int32_t record, const void* data, uint32_t size) {
  return instance(id).add(file, low16(record), data, size, false) ? 1 : 0;
}
API_EXPORT int16_t _DELETERESOURCE32(uint32_t id, int32_t record) { return instance(id).remove(low16(record)) ? 1 : 0; }
API_EXPORT int16_t _ADDHUGERESOURCE32(uint32_t id, uint32_t file, int32_t record, const void* data, uint32_t length) {
  return instance(id).add(file, low16(record), data, length, true) ? 1 : 0;
}
API_EXPORT int16_t _ISRESOURCEHUGE32(uint32_t id, int32_t record) {
  return instance(id).is_huge(low16(record)) ? 1 : 0;
}

API_EXPORT uint32_t _INITRESOURCES(ResourceMessageCallback callback, uint32_t flags, uint32_t reserved) {
  return _INITRESOURCES32(callback, flags, reserved);
}
API_EXPORT int32_t _FREERESOURCES(uint32_t id) { return _FREERESOURCES32(id); }
API_EXPORT uint32_t _ISLOGRESFILE(uint32_t id, const char* path) { return _ISLOGRESFILE32(id, path); }
API_EXPORT uint32_t _LOGRESFILE(uint32_t id, const char* path) { return _LOGRESFILE32(id, path); }
API_EXPORT int32_t _CLEARRESFILE(uint32_t id, uint32_t file) { return _CLEARRESFILE32(id, file); }
API_EXPORT int32_t _ISRESOURCE(uint32_t id, int32_t record) { return _ISRESOURCE32(id, record); }
API_EXPORT void* _GETRESOURCE(uint32_t id, int32_t record) { return _GETRESOURCE32(id, record); }
API_EXPORT int32_t _RELEASERESOURCE(uint32_t id, int32_t record) { return _RELEASERESOURCE32(id, record); }
API_EXPORT int32_t _USERESFILE(uint32_t id, uint32_t file) { return _USERESFILE32(id, file); }
API_EXPORT int32_t _HIDERESFILE(uint32_t id, uint32_t file) { return _HIDERESFILE32(id, file); }
API_EXPORT int32_t _SHOWRESFILE(uint32_t id, uint32_t file) { return _SHOWRESFILE32(id, file); }
API_EXPORT int32_t _ISRESINUSE(uint32_t id, int32_t record) { return _ISRESINUSE32(id, record); }
API_EXPORT int32_t _SAVERESOURCE(uint32_t id, int32_t record) { return _SAVERESOURCE32(id, record); }
API_EXPORT int32_t _PROTECTRESFILE(uint32_t id, uint32_t file) { return _PROTECTRESFILE32(id, file); }
API_EXPORT int32_t _PRELOADRESOURCE(uint32_t id, int32_t record) { return _PRELOADRESOURCE32(id, record); }
API_EXPORT uint32_t _SIZEOFRESOURCE(uint32_t id, int32_t record) { return _SIZEOFRESOURCE32(id, record); }
API_EXPORT void* _RESRESIZE(uint32_t id, int32_t record, uint32_t size) { return _RESRESIZE32(id, record, size); }
API_EXPORT int32_t _ADDRESOURCE(uint32_t id, uint32_t file, int32_t record, const void* data, uint32_t size) {
  return _ADDRESOURCE32(id, file, record, data, size);
}
API_EXPORT int32_t _DELETERESOURCE(uint32_t id, int32_t record) { return _DELETERESOURCE32(id, record); }
API_EXPORT int32_t _ADDHUGERESOURCE(uint32_t id, uint32_t file, int32_t record, const void* data, uint32_t length) {
  return _ADDHUGERESOURCE32(id, file, record, data, length);
}
API_EXPORT int32_t _ISRESOURCEHUGE(uint32_t id, int32_t record) { return _ISRESOURCEHUGE32(id, record); }

}  // extern "C"
