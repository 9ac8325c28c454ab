// Resource files for tests in the resource library's file format: records back to back, each a
// 16-bit id, a 16-bit size (0xFFFF for a huge record, then a 32-bit length) and the data with
// every byte inverted. The whole file is read at open and written anew (through a temporary file
// and a rename) at every change.
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "foundation/tables/resource_loading.h"
#include "platform/os.h"

class FileResources : public foundation::ResourceAccess {
 public:
  // Null when the file holds a record that runs past its end.
  static std::unique_ptr<FileResources> open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto file = std::unique_ptr<FileResources>(new FileResources(path));
    for (size_t at = 0; at < bytes.size();) {
      if (at + 4 > bytes.size()) return nullptr;
      auto id = static_cast<int16_t>(byte(bytes, at) | byte(bytes, at + 1) << 8);
      size_t size = byte(bytes, at + 2) | byte(bytes, at + 3) << 8;
      size_t head = 4;
      bool huge = size == 0xFFFF;
      if (huge) {
        if (at + 8 > bytes.size()) return nullptr;
        size = byte(bytes, at + 4) | byte(bytes, at + 5) << 8 | byte(bytes, at + 6) << 16 |
               static_cast<size_t>(byte(bytes, at + 7)) << 24;
        head = 8;
      }
      if (at + head + size > bytes.size()) return nullptr;
      std::vector<uint8_t>& data = file->records_[id];
      for (size_t i = 0; i < size; ++i) data.push_back(static_cast<uint8_t>(255 - byte(bytes, at + head + i)));
      if (huge) file->huge_[id] = true;
      at += head + size;
    }
    return file;
  }
  static std::unique_ptr<FileResources> create(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    return open(path);
  }

  bool exists(int16_t id) override { return records_.count(id) != 0; }
  std::optional<std::vector<uint8_t>> read(int16_t id) override {
    auto it = records_.find(id);
    if (it == records_.end()) return std::nullopt;
    return it->second;
  }
  bool write(int16_t id, std::span<const uint8_t> bytes) override {
    records_[id].assign(bytes.begin(), bytes.end());
    huge_[id] = bytes.size() >= 0xFFFF;
    return flush();
  }
  bool remove(int16_t id) override { return records_.erase(id) != 0 && flush(); }
  bool is_huge(int16_t id) override { return huge_[id]; }

 private:
  explicit FileResources(std::string path) : path_(std::move(path)) {}
  static unsigned byte(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

  bool flush() {
    std::string out;
    for (const auto& [id, data] : records_) {
      auto u16 = [&](unsigned v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>(v >> 8 & 0xFF); };
      u16(static_cast<uint16_t>(id));
      if (huge_[id]) {
        u16(0xFFFF);
        u16(data.size() & 0xFFFF), u16(data.size() >> 16 & 0xFFFF);
      } else {
        u16(static_cast<unsigned>(data.size()));
      }
      for (uint8_t b : data) out += static_cast<char>(255 - b);
    }
    std::string temporary = path_ + ".tmp";
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file << out;
      if (!file) return false;
    }
    return platform::rename_durably(temporary.c_str(), path_.c_str());
  }

  std::string path_;
  std::map<int16_t, std::vector<uint8_t>> records_;
  std::map<int16_t, bool> huge_;
};

class FileResourceFiles : public foundation::ResourceFiles {
 public:
  std::unique_ptr<foundation::ResourceAccess> open(const std::string& path) override {
    return FileResources::open(path);
  }
  std::unique_ptr<foundation::ResourceAccess> create(const std::string& path) override {
    return FileResources::create(path);
  }
};
