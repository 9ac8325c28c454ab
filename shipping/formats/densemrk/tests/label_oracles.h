// Readers of label command texts written apart from the engine: the Code 128 commands of a label
// in the form the engine's checker takes, and the MaxiCode field of a ZPL label encoded by zint
// and read back by ZXingReader.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace densemrk_test {

inline bool have_tool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string run_command(const std::string& command, int* status = nullptr) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  const int ended = pclose(pipe);
  if (status != nullptr) *status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
  return output;
}

inline std::vector<std::string> split(const std::string& text, const std::string& end) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at < text.size();) {
    size_t next = text.find(end, at);
    if (next == std::string::npos) next = text.size();
    pieces.push_back(text.substr(at, next - at));
    at = next + end.size();
  }
  return pieces;
}

// The label's Code 128 commands, one each, in the family's form: DPL records, ZPL fields, SBPL
// and EXCL lines.
inline std::vector<std::string> code128_commands(const std::string& family, const std::string& label) {
  std::vector<std::string> found;
  if (family == "ZPL") {
    for (const std::string& field : split(label, "^FS"))
      if (field.find("^BC") != std::string::npos) found.push_back(field + "^FS");
    return found;
  }
  for (const std::string& line : split(label, "\r")) {
    const bool code128 = family == "DPL"    ? line.size() > 1 && line[1] == 'e'
                         : family == "SBPL" ? line.find("\x1b" "BG") != std::string::npos
                                            : line.find("CODE128") != std::string::npos;
    if (code128) found.push_back(line + "\r");
  }
  return found;
}

inline std::string hex(const std::string& text) {
  std::string out;
  char pair[3];
  for (unsigned char c : text) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

// The bytes of ZXingReader's "Bytes:" line.
inline std::string decoded_bytes(const std::string& report) {
  size_t at = report.find("\nBytes:");
  if (at == std::string::npos) return "(no symbol found)";
  std::istringstream pairs(report.substr(at + 7, report.find('\n', at + 1) - at - 7));
  std::string bytes;
  for (std::string pair; pairs >> pair;) bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
  return bytes;
}

// The ZPL MaxiCode field (^BD, mode 2 or 3, hex escapes) of a label, drawn by zint from its
// primary and secondary messages and read by ZXingReader; dir takes the scratch files.
inline std::string zpl_maxicode_read(const std::string& label, const std::string& dir) {
  size_t at = label.find("^BD");
  if (at == std::string::npos) return "(no MaxiCode field)";
  const int mode = label[at + 3] == '3' ? 3 : 2;
  at = label.find("^FD", at) + 3;
  const std::string field = label.substr(at, label.find("^FS", at) - at);
  std::string data;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '_' && i + 2 < field.size()) {
      data.push_back(static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      data.push_back(field[i]);
    }
  }
  data = data.substr(0, data.find('\x04') + 1);
  const size_t postal = mode == 2 ? 9 : 6;
  const std::string primary = data.substr(6, postal) + data.substr(3, 3) + data.substr(0, 3);
  {
    FILE* secondary = std::fopen((dir + "/secondary.bin").c_str(), "wb");
    if (secondary == nullptr) return "(no scratch file)";
    const std::string rest = data.substr(6 + postal);
    std::fwrite(rest.data(), 1, rest.size(), secondary);
    std::fclose(secondary);
  }
  const std::string png = dir + "/maxicode.png";
  const std::string complaint = run_command("zint -b MAXICODE --mode=" + std::to_string(mode) + " --primary='" +
                                            primary + "' -i '" + dir + "/secondary.bin' -o '" + png + "' 2>&1");
  if (!complaint.empty()) return "(zint: " + complaint + ")";
  return decoded_bytes(run_command("ZXingReader '" + png + "'"));
}

}  // namespace densemrk_test
