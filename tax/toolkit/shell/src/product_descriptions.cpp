#include "shell/product_descriptions.h"

#include "shell/runtime_error.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace shell {
namespace {

constexpr const char* kProductFile = "proddesc";
constexpr double kUsableWidth = 0.9;

bool HasVisibleCharacter(std::string_view line) {
  for (char c : line) {
    if (static_cast<unsigned char>(c) > ' ') return true;
  }
  return false;
}

ProductEntry LineEntry(std::string_view line) {
  ProductEntry entry;
  if (line.size() > 7) entry.ProductCode = line.substr(2, 5);
  if (line.size() > 22) entry.SecondColumn = line.substr(8, 15);
  if (line.size() > 24) entry.Description = trim_blanks(line.substr(23));
  return entry;
}

Status LoadFailed(ShellState& state) {
  ShowLoadProgress(state, 0, "Done");
  return kNotFoundOrEmpty;
}

}  // namespace

std::string WrapDescription(const std::string& text, const DescriptionBox& box) {
  const double limit = kUsableWidth * box.width;
  if (!box.text_width || !(box.text_width(text) > limit)) return text;
  std::string result;
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    const std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    if (first) {
      result = word;
      first = false;
    } else if (box.text_width(result + " " + word) < limit) {
      result += " " + word;
    } else {
      result += kCrLf + word;
    }
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return std::string(trim_blanks(result));
}

void StartLoadProgress(ShellState& state, const std::string& file_name) {
  state.Progress.show();
  state.MessageStyle = kStyleCritical;
  std::string directory;
  if (GetEnvVariable(state, "qlttax", "QLTIN", directory, "QLTTAX.INI") != kSuccess) return;
  const std::string path = JoinPath(directory, file_name);
  std::vector<std::string> lines;
  if (IsRegularFile(path) && ReadTextLines(path, lines) == 0) {
    state.Progress.set_line_count(static_cast<int32_t>(lines.size()));
  }
}

void ShowLoadProgress(ShellState& state, int32_t index, std::string_view phase) {
  if (phase == "Pre") {
    state.Progress.before_line(index);
  } else if (phase == "Post") {
    state.Progress.after_line(index);
  } else if (phase == "Done") {
    state.Progress.done();
  }
}

Status LoadProductDescriptions(ShellState& state, const DescriptionBox* box) {
  StartLoadProgress(state, kProductFile);
  state.MessageStyle = kStyleCritical;
  std::string directory;
  if (GetEnvVariable(state, "qlttax", "QLTIN", directory, "QLTTAX.INI") != kSuccess) return LoadFailed(state);
  const std::string path = JoinPath(directory, kProductFile);
  if (!IsRegularFile(path)) {
    state.ErrorMessage = "Product code file " + path + " not found.";
    return LoadFailed(state);
  }
  std::vector<std::string> lines;
  if (const int error = ReadTextLines(path, lines); error != 0) {
    state.ErrorMessage = "ERROR: " + RuntimeErrorTextFromErrno(error);
    return LoadFailed(state);
  }

  state.ProductTable.clear();
  int32_t index = 0;
  for (const std::string& line : lines) {
    ShowLoadProgress(state, index, "Pre");
    if (HasVisibleCharacter(line)) {
      ProductEntry entry = LineEntry(line);
      if (state.FormMode == kModeProductCodeConversion && box) {
        entry.Description = WrapDescription(entry.Description, *box);
      }
      state.ProductTable.push_back(std::move(entry));
      ++index;
    }
    ShowLoadProgress(state, index, "Post");
  }
  ShowLoadProgress(state, index, "Done");
  if (index == 0) {
    state.ErrorMessage = "Product code file was opened but found to be empty.";
    return kNotFoundOrEmpty;
  }
  return kSuccess;
}

}  // namespace shell
