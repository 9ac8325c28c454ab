// Users for the tests of the sign-in, the main window and user maintenance: records with hashed
// passwords (each password hashed once per test program) and a password file written from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/shell_state.h"

namespace shell::testing {

// Rights in the record's order: product code conversion, load files, update files, Domica.
using StoredRights = std::array<int16_t, 4>;

UserRec Administrator(const char* name, const char* password, bool use_passwords);
UserRec OrdinaryUser(const char* name, const char* password, StoredRights rights = {});

// Writes the records as the program writes them into TOOLKITEXE's password file; the state's
// table is left as it was.
void WriteUsers(const std::vector<UserRec>& users);

}  // namespace shell::testing
