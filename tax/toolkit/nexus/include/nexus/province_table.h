// The Canadian provinces of the file canprovs: postal letter (column 1), name (2 to 27) and
// province code (28 and 29), one a line.
#pragma once

#include <string>
#include <vector>

namespace nexus {

struct ProvinceEntry {
  std::string Letter;
  std::string Name;
  std::string Code;
};

// Appends the entry, each part trimmed, when its name and code are not empty.
void AddProvince(std::vector<ProvinceEntry>& provinces, const std::string& letter, const std::string& name,
                 const std::string& code);

// Replaces provinces by the file's entries; false when it cannot be read.
bool ReadProvinceFile(const std::string& path, std::vector<ProvinceEntry>& provinces);

// Each name once, in table order: the items of a province list.
std::vector<std::string> ProvinceNames(const std::vector<ProvinceEntry>& provinces);

}  // namespace nexus
