// Splitting Windows-style paths into drive, directory, name and extension; both separators are
// accepted. Every out buffer needs the length of the path plus one byte.
#pragma once

namespace foundation {

enum PathPart : int { kPathDrive = 0, kPathName = 1, kPathExtension = 2, kPathDirectory = 3 };

// part 0: the text before ':' (empty without one); 1: the file name without its extension;
// 2: the extension without its period (empty and 0 when there is none); 3: the directory between
// the drive and the file name, with its closing separator. 0 and an empty out for another part.
int path_split(const char* path, int part, char* out);
// directory: up to and including the last separator, or the colon when there is none (empty
// when neither); name: from there up to the first period; extension: after that period.
void path_split3(const char* path, char* directory, char* name, char* extension);

}  // namespace foundation
