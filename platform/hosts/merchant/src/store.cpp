// The profile store: one record a line, fields apart by tabs, with tab, newline and backslash
// escaped. Written whole to a temporary file, synced and renamed over the old one, so that a crash
// leaves either store whole.
//   P name country language locked
//   S profile group key kind(T text, N number) value
//   M profile symbol friendly-name selector service...
//   D profile weekday
//   H profile name date
#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "merchant/stand_in.h"
#include "platform/os.h"

namespace merchant {
namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

[[noreturn]] void Corrupt(const std::string& path, int line) {
  throw AutomationError(platform::com::E_FAIL, "The profile store " + path + " is damaged at line " + std::to_string(line));
}

// The text in a new file at path, on the disk before it returns; false when any step failed.
bool WriteSynced(const std::string& path, const std::string& text) {
  const int fd = platform::os().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = platform::write_all(fd, text.data(), text.size()) && platform::os().fsync(fd) == 0;
  return platform::os().close(fd) == 0 && written;
}

}  // namespace

void MerchantStandIn::Save() const {
  if (store_path_.empty()) return;
  std::ostringstream out;
  for (const auto& [name, profile] : profiles_) {
    out << "P\t" << Escape(name) << '\t' << Escape(profile.country) << '\t' << Escape(profile.language) << '\t'
        << profile.locked << '\n';
    for (int group = 0; group < 4; ++group) {
      for (const auto& [key, value] : profile.settings[group]) {
        if (std::holds_alternative<std::monostate>(value)) continue;
        out << "S\t" << Escape(name) << '\t' << group << '\t' << Escape(key) << '\t'
            << (std::holds_alternative<double>(value) ? 'N' : 'T') << '\t' << Escape(ValueText(value)) << '\n';
      }
    }
    for (const auto& [symbol, record] : profile.methods) {
      out << "M\t" << Escape(name) << '\t' << Escape(symbol) << '\t' << Escape(record.FriendlyName) << '\t' << record.Selector;
      for (const std::string& service : record.ServiceSymbols) out << '\t' << Escape(service);
      out << '\n';
    }
    for (int day : profile.non_shipping_days) out << "D\t" << Escape(name) << '\t' << day << '\n';
    for (const auto& [holiday, date] : profile.holidays) {
      out << "H\t" << Escape(name) << '\t' << Escape(holiday) << '\t' << Escape(date) << '\n';
    }
  }
  const std::string temporary = store_path_ + ".new";
  if (!WriteSynced(temporary, out.str()) || !platform::rename_durably(temporary.c_str(), store_path_.c_str())) {
    platform::os().unlink(temporary.c_str());
    throw AutomationError(platform::com::E_FAIL, "Cannot write the profile store " + store_path_);
  }
}

void MerchantStandIn::Load() {
  if (store_path_.empty()) return;
  std::ifstream file(store_path_);
  if (!file) return;  // no store yet
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (line.empty()) continue;
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "P" && f.size() == 5) {
      profiles_[f[1]] = ProfileData::Make(f[2], f[3], f[4] == "1");
      continue;
    }
    if (f.size() < 3 || profiles_.count(f[1]) == 0) Corrupt(store_path_, number);
    ProfileData& profile = profiles_[f[1]];
    if (f[0] == "S" && f.size() == 6 && f[2].size() == 1 && f[2][0] >= '0' && f[2][0] <= '3') {
      Value value = f[5];
      if (f[4] == "N") value = std::strtod(f[5].c_str(), nullptr);
      profile.settings[f[2][0] - '0'][f[3]] = value;
    } else if (f[0] == "M" && f.size() >= 5) {
      ShippingMethodRecord record{f[3], std::atoi(f[4].c_str()), {f.begin() + 5, f.end()}};
      profile.methods.push_back({f[2], record});
    } else if (f[0] == "D" && f.size() == 3) {
      profile.non_shipping_days.insert(std::atoi(f[2].c_str()));
    } else if (f[0] == "H" && f.size() == 4) {
      profile.holidays.push_back({f[2], f[3]});
    } else {
      Corrupt(store_path_, number);
    }
  }
}

}  // namespace merchant
