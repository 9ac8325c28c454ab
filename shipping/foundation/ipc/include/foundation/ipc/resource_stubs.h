// The resource library KMRRES as the family's programs call it: one resource instance per
// process, started through res_init (which loads the library and binds ordinals 21 to 40 and
// 80) or adopted from the host through a ResourceBinding (format modules run inside a server
// and use the server's instance). A library that cannot be bound is fatal: the pop-up names it
// and the process ends with exit code 251.
//
// The per-operation stubs call their export with the kept instance id first.
#pragma once

#include <cstdint>

namespace foundation {

// Handed from the host to a format module. The library handle is non-zero while the host holds
// KMRRES loaded; the library is in the same process, so the module finds it by name again
// without a second load.
struct ResourceBinding {
  uint32_t library_handle;
  uint32_t instance_id;
};
static_assert(sizeof(ResourceBinding) == 8);

using ResourceCallback = void (*)(const char* text);

// Ends an instance this process started before (and binds the library afresh), then starts a
// new one; gives its id.
uint32_t res_init(ResourceCallback callback, uint32_t flags);
// Ends the instance and frees the library.
void res_shutdown();
// 1 with the pair a module needs, 0 when no instance is open.
[[nodiscard]] int res_get_binding(ResourceBinding* binding);
// Uses the host's instance (a binding without a library handle is fatal like a missing library).
void res_adopt_binding(const ResourceBinding& binding);

[[nodiscard]] int16_t res_clear_file(uint32_t file);
int16_t res_release(int16_t id);
uint32_t res_is_log_file(const char* path);
uint32_t res_log_file(const char* path);
[[nodiscard]] int16_t res_use_file(uint32_t file);
[[nodiscard]] int16_t res_hide_file(uint32_t file);
[[nodiscard]] int16_t res_show_file(uint32_t file);
void* res_get(int16_t id);
int16_t res_is_in_use(int16_t id);
[[nodiscard]] int16_t res_save(int16_t id);
[[nodiscard]] int16_t res_protect_file(uint32_t file);
[[nodiscard]] int16_t res_preload(int16_t id);
uint32_t res_size_of(int16_t id);
int16_t res_is_huge(int16_t id);
void* res_resize(int16_t id, uint32_t size);
int16_t res_exists(int16_t id);
[[nodiscard]] int16_t res_add(uint32_t file, int16_t id, const void* data, uint32_t size);
[[nodiscard]] int16_t res_delete(int16_t id);
[[nodiscard]] int16_t res_add_huge(uint32_t file, int16_t id, const void* data, uint32_t length);

}  // namespace foundation
