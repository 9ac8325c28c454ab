// The registry: hierarchical keys holding typed values, under HKEY_LOCAL_MACHINE,
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT (an alias of HKEY_LOCAL_MACHINE\Software\Classes, where
// component registration lives), with the original's calls, size rules and error numbers.
//
// The first half is RegKey, one open key: create (with the keys above it), open, query, set,
// delete values and keys, enumerate subkeys and values. A key is named by a path of names
// separated by '\'. Names match without regard to case and keep the case they were created with;
// subkeys enumerate in case-blind alphabetical order, values in the order they were first set.
// Values are bytes with a type number, stored exactly as given (a REG_SZ set through set_value
// keeps whatever terminator the caller counted in its size).
//
// Results are the original's error numbers (winerror.h): ERROR_SUCCESS; ERROR_FILE_NOT_FOUND for a
// missing key or value; ERROR_MORE_DATA with the size needed for a buffer too small;
// ERROR_NO_MORE_ITEMS past the end of an enumeration; ERROR_ACCESS_DENIED for deleting a key that
// still has subkeys, or a root; ERROR_INVALID_HANDLE for a RegKey that is not open;
// ERROR_KEY_DELETED when another handle or process deleted the key; ERROR_BAD_PATHNAME for a path
// with an empty name in it; ERROR_REGISTRY_IO_FAILED when the hive file cannot be read or written.
//
// Storage: one text file per hive, HKEY_LOCAL_MACHINE.txt and HKEY_CURRENT_USER.txt, in
// $REGISTRY_DIR (default: the registry directory below the Windows directory of ini.h). Every
// change is one read-modify-write of the file under a lock, ending in a rename, so processes
// writing at once lose nothing and readers never see half a file. The text:
//
//   ; comment lines and blank lines are skipped
//   [Software\Dravenport]            a key, by its full path; "[]" holds the hive root's values
//   IPC=sz:N%00                      value name, '=', type, ':', the value's bytes
//   =binary:%01%02                   an empty name is the key's default value
//
// Types are none, sz, expand_sz, binary, dword, multi_sz or a decimal number. In names every byte
// outside printable ASCII and each of % = [ ] \ ; # is written as %XX (two hex digits); in data
// every byte outside printable ASCII and % is. A dword is its four bytes, little-endian
// (3 is %03%00%00%00). Every key has its line, so empty keys survive. Lines that cannot be read
// (bad escapes, no '=', a value before any key) are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winerror.h"

namespace platform {

enum class RegRoot { local_machine, current_user, classes_root };
inline constexpr RegRoot HKEY_LOCAL_MACHINE = RegRoot::local_machine;
inline constexpr RegRoot HKEY_CURRENT_USER = RegRoot::current_user;
inline constexpr RegRoot HKEY_CLASSES_ROOT = RegRoot::classes_root;

inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;

class RegKey {
 public:
  // A key that is not open: every call gives ERROR_INVALID_HANDLE.
  RegKey() = default;
  // A root key, always open.
  RegKey(RegRoot root);  // NOLINT: a root stands wherever a parent key does

  // Opens parent\subkey, creating it and any missing keys above it; created tells whether the
  // key is new. An empty subkey opens parent itself.
  [[nodiscard]] long create(const RegKey& parent, std::string_view subkey, bool* created = nullptr);
  // Opens an existing parent\subkey.
  [[nodiscard]] long open(const RegKey& parent, std::string_view subkey);
  void close();
  bool is_open() const { return open_; }

  // The original's query: type (when asked) and bytes of value name ("" for the default value).
  // data null: gives the size in *size. *size too small: ERROR_MORE_DATA with the size needed.
  [[nodiscard]] long query_value(std::string_view name, uint32_t* type, void* data, uint32_t* size) const;
  [[nodiscard]] long set_value(std::string_view name, uint32_t type, const void* data, uint32_t size);
  [[nodiscard]] long delete_value(std::string_view name);
  // Deletes subkey (a path below this key), which must have no subkeys of its own.
  [[nodiscard]] long delete_key(std::string_view subkey);

  // The index-th subkey or value (from 0); ERROR_NO_MORE_ITEMS past the last.
  [[nodiscard]] long enum_key(uint32_t index, std::string* name) const;
  [[nodiscard]] long enum_value(uint32_t index, std::string* name, uint32_t* type = nullptr,
                                std::vector<uint8_t>* data = nullptr) const;

  // Strings are stored with their NUL, as the original's callers store them; a query gives the
  // text without trailing NULs. Other types give ERROR_UNSUPPORTED_TYPE.
  [[nodiscard]] long set_string(std::string_view name, std::string_view text, uint32_t type = REG_SZ);
  [[nodiscard]] long query_string(std::string_view name, std::string* text) const;
  [[nodiscard]] long set_dword(std::string_view name, uint32_t value);
  [[nodiscard]] long query_dword(std::string_view name, uint32_t* value) const;

 private:
  bool open_ = false;
  bool root_ = false;            // a root exists even while its hive holds nothing
  bool machine_hive_ = true;     // which file: local machine (and classes) or current user
  std::vector<std::string> path_;  // names from the hive's root
};

// The directory holding the hive files.
std::string registry_directory();

}  // namespace platform
