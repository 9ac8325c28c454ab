// Scratch directories and resource file images for the tests, built byte by byte here rather
// than through the library.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

class ScratchDir {
 public:
  ScratchDir() {
    char dir[] = "/tmp/kmrres_test_XXXXXX";
    dir_ = mkdtemp(dir) != nullptr ? dir : "/tmp";
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  ~ScratchDir() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string dir_;
};

inline std::string inverted(const std::string& data) {
  std::string out = data;
  for (char& c : out) c = static_cast<char>(255 - static_cast<unsigned char>(c));
  return out;
}

inline std::string le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32(uint32_t v) { return le16(static_cast<uint16_t>(v)) + le16(static_cast<uint16_t>(v >> 16)); }

// One stored record.
inline std::string record(int16_t id, const std::string& data) {
  return le16(static_cast<uint16_t>(id)) + le16(static_cast<uint16_t>(data.size())) + inverted(data);
}
inline std::string huge_record(int16_t id, const std::string& data) {
  return le16(static_cast<uint16_t>(id)) + le16(0xFFFF) + le32(static_cast<uint32_t>(data.size())) + inverted(data);
}
