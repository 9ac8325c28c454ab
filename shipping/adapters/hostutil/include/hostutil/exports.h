// hostutil's exports, as the installer binds them: by their names decorated with their argument
// types (C++ linkage), so these declarations stay exactly as they are.
#pragma once

// 1 when the drive (0 A:, 1 B:, 2 C: ...) has strictly more than needed bytes free (needed is
// taken as an unsigned 32-bit number); 0 when not or when the test failed (a message box says why).
int EnoughFreeSpace(int drive, long needed);
// 1 when the web publishing service is stopped at the end, else 0.
int StopW3();
// 1 when the web publishing service is running at the end, else 0.
int StartW3();
