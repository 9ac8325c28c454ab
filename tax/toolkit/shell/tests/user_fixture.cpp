#include "user_fixture.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/password_file.h"

namespace shell::testing {
namespace {

const std::string& Hash(const char* password) {
  static std::map<std::string, std::string> hashes;
  std::string& hash = hashes[password];
  if (hash.empty()) hash = HashPassword(password).value();
  return hash;
}

}  // namespace

UserRec Administrator(const char* name, const char* password, bool use_passwords) {
  UserRec user;
  user.InUse = 1;
  user.IsAdministrator = -1;
  user.UsePasswords = use_passwords ? 1 : 0;
  user.UserName = name;
  user.PasswordHash = Hash(password);
  return user;
}

UserRec OrdinaryUser(const char* name, const char* password, StoredRights rights) {
  UserRec user;
  user.InUse = 1;
  user.IsUser = -1;
  user.UserName = name;
  user.PasswordHash = Hash(password);
  for (std::size_t i = 0; i < rights.size(); ++i) user.Rights[i] = rights[i];
  return user;
}

void WriteUsers(const std::vector<UserRec>& users) {
  ShellState state;
  state.UserRecs = users;
  ASSERT_EQ(WritePasswordFile(state), kSuccess) << state.ErrorMessage;
}

}  // namespace shell::testing
