// The "name = value" lines format of message blocks.
//
// A text is walked as runs of white space (spaces, tabs, CRs, LFs) and lines running to the next
// CR or LF. A line is an item when it holds "=": the name runs from its first non-blank to the
// first blank, "=" or line end; the value follows the run of blanks and "=" signs, without its
// trailing white space. Lines without "=", and names that are empty or begin with "#", are skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace paykit {

// False when the line is to be skipped.
[[nodiscard]] bool ParseItemLine(std::string_view line, std::string* name, std::string* value);

// Calls on_space for each run of white space and on_line for each line, in text order; stops at
// the first on_line that returns false.
void WalkItemText(std::string_view text, const std::function<void(std::string_view)>& on_space,
                  const std::function<bool(std::string_view)>& on_line);

// 1 when an item written as a line reads back as the same name, the value's outer white space
// aside: the name is not empty, holds no blank, tab, "=", CR or LF and does not begin with "#",
// and the value holds no CR or LF (which would end the line and start another).
int lines_item_round_trips(const char* name, const char* value);

}  // namespace paykit
