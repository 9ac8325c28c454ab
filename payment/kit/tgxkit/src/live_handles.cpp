// The list of live handles.
#include "live_handles.h"

#include <mutex>
#include <unordered_map>

namespace tgxkit {
namespace {

// A type of this file only, so the map's code stays inside the library.
struct Listed {
  HandleKind kind;
};

std::mutex g_mutex;

std::unordered_map<const void*, Listed>& handles() {
  static auto* listed = new std::unordered_map<const void*, Listed>;
  return *listed;
}

}  // namespace

bool add_live_handle(const void* object, HandleKind kind) {
  if (object == nullptr) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  try {
    return handles().emplace(object, Listed{kind}).second;
  } catch (...) {
    return false;
  }
}

bool remove_live_handle(const void* object, HandleKind kind) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto found = handles().find(object);
  if (found == handles().end() || found->second.kind != kind) return false;
  handles().erase(found);
  return true;
}

bool is_live_handle(const void* object, HandleKind kind) {
  if (object == nullptr) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto found = handles().find(object);
  return found != handles().end() && found->second.kind == kind;
}

}  // namespace tgxkit
