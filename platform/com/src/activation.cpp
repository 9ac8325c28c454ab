// Activation through the registry: ProgIDs, in-process server paths and their class objects.
#include "platform/com/activation.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/com/ansi.h"
#include "platform/module.h"
#include "platform/registry.h"

namespace platform::com {
namespace {

// Servers stay loaded for the life of the process, as objects of theirs may be anywhere.
std::mutex g_servers_mutex;
// The map is allocated on first use and never deleted, so static destruction at exit unloads no
// module. The reference may be used only while g_servers_mutex is held.
std::map<std::string, std::unique_ptr<Module>>& servers() {
  static auto* loaded = new std::map<std::string, std::unique_ptr<Module>>;
  return *loaded;
}

// Entries are keyed by the exact path text. A failed load leaves no entry, so the next call tries
// again; a module that loads but lacks the function stays in the map, and later calls return
// CO_E_ERRORINDLL without reloading it.
HRESULT server_entry(const std::string& path, DllGetClassObjectFunction** entry) {
  std::lock_guard<std::mutex> lock(g_servers_mutex);
  auto& loaded = servers();
  auto found = loaded.find(path);
  if (found == loaded.end()) {
    auto module = std::make_unique<Module>();
    if (!module->load(path)) return CO_E_DLLNOTFOUND;
    found = loaded.emplace(path, std::move(module)).first;
  }
  *entry = found->second->function<DllGetClassObjectFunction>("DllGetClassObject");
  return *entry ? S_OK : CO_E_ERRORINDLL;
}

}  // namespace

HRESULT clsid_from_progid(std::string_view progid, CLSID* clsid) {
  if (clsid == nullptr) return E_INVALIDARG;
  // Without this check an empty name would look up the bare path "\CLSID".
  if (progid.empty()) return CO_E_CLASSSTRING;
  RegKey key;
  std::string text;
  if (key.open(HKEY_CLASSES_ROOT, std::string(progid) + "\\CLSID") != ERROR_SUCCESS ||
      key.query_string("", &text) != ERROR_SUCCESS || !guid_from_string(text, clsid)) {
    return CO_E_CLASSSTRING;
  }
  return S_OK;
}

HRESULT CLSIDFromProgID(LPCOLESTR progid, CLSID* clsid) {
  if (progid == nullptr) return E_INVALIDARG;
  std::u16string_view wide(progid);
  if (wide.find(u'\\') != std::u16string_view::npos) return CO_E_CLASSSTRING;  // a name, never a path
  return clsid_from_progid(wide_to_ansi(wide), clsid);
}

// The out pointer is nulled before the other checks, so each early return leaves the caller with
// null. The context may carry other bits, but the in-process bit must be among them.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* server_info, REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  *object = nullptr;
  if (server_info != nullptr) return E_INVALIDARG;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  RegKey key;
  std::string path;
  if (key.open(HKEY_CLASSES_ROOT, "CLSID\\" + guid_to_string(clsid) + "\\InprocServer32") != ERROR_SUCCESS ||
      key.query_string("", &path) != ERROR_SUCCESS || path.empty()) {
    return REGDB_E_CLASSNOTREG;
  }
  DllGetClassObjectFunction* entry = nullptr;
  if (const HRESULT hr = server_entry(path, &entry); FAILED(hr)) return hr;
  // The mutex was released when server_entry returned, so a server may itself activate classes
  // from inside this call. The function pointer stays valid because its module is never removed
  // from the map.
  return entry(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  *object = nullptr;
  // The factory reference is dropped on every return path; the created object carries its own. A
  // non-null outer is passed on for the factory to judge.
  ComPtr<IClassFactory> factory;
  if (const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.put_void());
      FAILED(hr)) {
    return hr;
  }
  return factory->CreateInstance(outer, iid, object);
}

}  // namespace platform::com
