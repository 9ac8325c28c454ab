// The handles the C exports have handed out and not yet taken back, with the kind of each.
//
// An export trusts a handle only when it is listed here under the kind it expects, so a stale,
// garbage or foreign handle is refused instead of being followed. One list for the process,
// guarded by a lock; the objects themselves have no lock (one thread uses a handle at a time).
#pragma once

namespace tgxkit {

enum class HandleKind { message_block, socket, wallet };

// Lists object under kind; false when memory runs out (the caller then destroys it).
[[nodiscard]] bool add_live_handle(const void* object, HandleKind kind);
// Takes a listed handle off the list; false when it was not listed under kind.
[[nodiscard]] bool remove_live_handle(const void* object, HandleKind kind);
bool is_live_handle(const void* object, HandleKind kind);

// The object behind a handle of the given kind, or null.
template <typename T>
T* live_handle(void* handle, HandleKind kind) {
  return is_live_handle(handle, kind) ? static_cast<T*>(handle) : nullptr;
}

}  // namespace tgxkit
