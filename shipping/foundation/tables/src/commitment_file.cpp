// Importing a delivery-commitment table from a text file of the import directory.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/tables/commitment_table.h"
#include "foundation/base/file_io.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

constexpr int16_t kUnexpectedContent = 2, kFileNotIdentified = 27, kFailedToOpen = 45, kUnsupported = 58,
                  kTooMuch = 149;
// Far more than a table of 65500 bytes can come from; a bigger file is refused before reading.
constexpr int64_t kLargestFile = 4 << 20;

// A name without any directory part: never a path the client chose.
bool bare_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

int16_t read_lines(const std::string& path, std::vector<std::string>* lines) {
  int handle = -1;
  if (fio_open(path.c_str(), 0, &handle) == 0) return kFailedToOpen;
  int64_t size = 0;
  std::string content;
  bool ok = fio_size(handle, &size) != 0 && size <= kLargestFile && fio_rewind(handle) != 0;
  if (ok) {
    content.resize(static_cast<size_t>(size));
    size_t done = 0;
    ok = fio_read(handle, content.data(), content.size(), &done) != 0 && done == content.size();
  }
  fio_close(handle);
  if (!ok) return size > kLargestFile ? kTooMuch : kFailedToOpen;
  size_t end = content.find(kEofMark);
  if (end != std::string::npos) content.resize(end);
  for (size_t at = 0; at < content.size();) {
    size_t next = content.find('\n', at);
    std::string line = content.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
    at = next == std::string::npos ? content.size() : next + 1;
  }
  return 0;
}

std::vector<std::string> words_of(const std::string& line, const char* separators) {
  std::vector<std::string> words;
  size_t at = line.find_first_not_of(separators);
  while (at != std::string::npos) {
    size_t end = line.find_first_of(separators, at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(separators, end);
  }
  return words;
}

bool is_row(const std::string& line) {
  return line.find_first_not_of(" \t") != std::string::npos && line[0] != ';';
}

bool number_of(const std::string& text, int32_t* value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  *value = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
  return true;
}

// A day class 1 to 7 stands for its end-of-day code.
int16_t code_of(int32_t value) {
  if (value >= 1 && value <= 7) return cmt_class_code(static_cast<int16_t>(value));
  return value > INT16_MAX ? -1 : static_cast<int16_t>(value);
}

int16_t add_line(const std::string& line, CommitmentEdit* edit) {
  int32_t code = 0;
  if (edit->kind == kCommitByCity) {
    std::vector<std::string> words = words_of(line, " \t");
    if (words.size() < 3 || !number_of(words.back(), &code)) return kUnexpectedContent;
    size_t state_at = line.rfind(words[words.size() - 2], line.rfind(words.back()));
    return cmt_add_city(line.substr(0, state_at).c_str(), words[words.size() - 2].c_str(), code_of(code), edit);
  }
  std::vector<std::string> fields = words_of(line, " \t,");
  int32_t first = 0, last = 0;
  if (fields.size() != 3 || !number_of(fields[0], &first) || !number_of(fields[1], &last) ||
      !number_of(fields[2], &code)) {
    return kUnexpectedContent;
  }
  return cmt_add_range(first, last, code_of(code), edit);
}

}  // namespace

std::string cmt_import_directory() {
  const char* setting = std::getenv("KESMOOR_IMPORT_DIR");
  return setting != nullptr && *setting != '\0' ? std::string(setting) : std::string(".");
}

int16_t cmt_load_file(TokenList* request, ResourceAccess& resources, int16_t resource_id) {
  int16_t kind = 0;
  tok_get_short(request, tokens::kResType, 0, 0, 1, &kind);
  if (kind != kCommitByCity && kind != kCommitByZip) return kUnsupported;
  const char* name = nullptr;
  if (tok_get_string(request, tokens::kFileName, 0, &name) == 0 || name == nullptr || !bare_name(name)) {
    return kFileNotIdentified;
  }
  std::vector<std::string> lines;
  if (int16_t status = read_lines(cmt_import_directory() + "/" + name, &lines); status != 0) return status;

  int32_t rows = 0;
  for (const std::string& line : lines) rows += is_row(line) ? 1 : 0;
  CommitmentEdit edit;
  if (int16_t status = cmt_begin(kind, rows, &edit); status != 0) return status;
  for (const std::string& line : lines) {
    if (!is_row(line)) continue;
    if (int16_t status = add_line(line, &edit); status != 0) return status;
  }
  return cmt_store(resources, resource_id, edit);
}

}  // namespace foundation
