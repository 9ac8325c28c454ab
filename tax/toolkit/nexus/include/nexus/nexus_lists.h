// The entries behind the state nexus page's description panel and the local nexus page's four
// lists, the scroll bars over them, and the readings of nexus codes they share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_state.h"
#include "shell/status.h"
#include "taxdata/loclnexus.h"

namespace nexus {

// One line of nexdesc: code (characters 1-2) and description (3 on).
struct NexusDescEntry {
  std::string Code;
  std::string Desc;
  int16_t Marked = 0;    // the chosen description
  bool Offered = false;  // shown for the state in hand (DisplayNexusDesc)
};

// A county or city (for Canada a province) of txnexadm.
struct AvailableLocalEntry {
  int16_t Marked = 0;
  std::string Name;
};

// A county or city chosen for the state in hand.
struct SelectedLocalEntry {
  int16_t OnFile = 0;   // -1 when the record is on the local nexus file
  int16_t Present = 0;  // 0 once removed on the page; its record waits to be deleted
  int16_t Marked = 0;
  taxdata::loclnexus Record{};

  std::string_view Name() const { return {Record.name, sizeof Record.name}; }
};

// A vertical or horizontal scroll bar of a list: the first entry (or character) shown.
struct ListBar {
  int value = 0;
  int maximum = 0;
  int large_change = 1;
};

inline constexpr char kCountyKind = '2';
inline constexpr char kCityKind = '3';  // for Canada the provinces

// The number text begins with after leading blanks; 0 when it begins with no digit.
int LeadingNumber(std::string_view text);

// "04" and "05" are the codes that carry local nexus records.
bool CarriesLocalNexus(std::string_view code);

// Blanks or NULs only (or empty).
bool BlankText(std::string_view text);

// The file name under the directory, with one slash between them.
std::string JoinPath(const std::string& directory, const char* name);

// The path of a text table of the QLTIN directory (key QLTIN of QLTTAX.INI, section qlttax);
// anything but kSuccess leaves the INI reader's message.
shell::Status TablePath(shell::ShellState& state, const char* name, std::string& path);

// TablePath of a table that must be there: when it is not, the message is
// "<what> file <path> not found.".
shell::Status ExistingTablePath(shell::ShellState& state, const char* name, const char* what, std::string& path);

// The lines of a text table, without their line ends; when it cannot be read, false and the
// message says so.
bool ReadTableLines(shell::ShellState& state, const std::string& path, std::vector<std::string>& lines);

}  // namespace nexus
