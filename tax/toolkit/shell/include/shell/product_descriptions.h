// The product description table from "proddesc" in QLTIN, loaded under the progress window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

// The description box of the product code conversion window, into whose width descriptions are
// wrapped. text_width measures as the window does: a text of several lines by its widest line.
struct DescriptionBox {
  double width = 0;
  std::function<double(std::string_view text)> text_width;
};

// Fills ProductTable, one entry per non-blank line. kSuccess, or kNotFoundOrEmpty with the
// message in ErrorMessage (directory key missing, file missing, unreadable or without entries).
// While FormMode is 102 and a box is given, descriptions are wrapped to it.
Status LoadProductDescriptions(ShellState& state, const DescriptionBox* box = nullptr);

// Word-wraps text that is wider than 0.9 of the box with line breaks between words.
std::string WrapDescription(const std::string& text, const DescriptionBox& box);

// Shows the progress window and counts the lines of file_name in QLTIN.
void StartLoadProgress(ShellState& state, const std::string& file_name);
// Phase "Pre", "Post" or "Done" of line index; other phases do nothing.
void ShowLoadProgress(ShellState& state, int32_t index, std::string_view phase);

}  // namespace shell
