/*
 * Reads provinces from a file of fixed columns and lists their names without repeats.
 * ReadProvinceFile cuts each line up with Piece and hands the parts to AddProvince, which trims
 * them and drops an entry lacking a name or a code.
 */
#include "nexus/province_table.h"

#include <algorithm>
#include <fstream>

#include "nexus/profile_fields.h"

namespace nexus {
namespace {

// substr throws when it starts past the end, so a short line yields empty parts instead.
std::string Piece(const std::string& line, std::size_t first, std::size_t count) {
  return first < line.size() ? line.substr(first, count) : std::string();
}

}  // namespace

void AddProvince(std::vector<ProvinceEntry>& provinces, const std::string& letter, const std::string& name,
                 const std::string& code) {
  ProvinceEntry entry{std::string(Trimmed(letter)), std::string(Trimmed(name)), std::string(Trimmed(code))};
  if (entry.Name.empty() || entry.Code.empty()) return;
  provinces.push_back(std::move(entry));
}

bool ReadProvinceFile(const std::string& path, std::vector<ProvinceEntry>& provinces) {
  provinces.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // The binary mode leaves the '\r' of a CRLF line ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    AddProvince(provinces, Piece(line, 0, 1), Piece(line, 1, 26), Piece(line, 27, 2));
  }
  return true;
}

std::vector<std::string> ProvinceNames(const std::vector<ProvinceEntry>& provinces) {
  std::vector<std::string> names;
  for (const ProvinceEntry& entry : provinces) {
    // The first appearance of a name fixes its place in the list.
    if (std::find(names.begin(), names.end(), entry.Name) == names.end()) names.push_back(entry.Name);
  }
  return names;
}

}  // namespace nexus
