// Files read the way the program reads them: whole text lines, and plain tests of what a path
// names.
#pragma once

#include <string>
#include <vector>

namespace shell {

// The lines of a text file; a line ends at a line feed, a carriage return or both. 0, or the errno
// of the failure.
int ReadTextLines(const std::string& path, std::vector<std::string>& lines);

bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);

std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace shell
