// Loading and writing the password file, and the password hash.
//
// The loader's table rules: a record whose name does not sort after eight blanks is overwritten
// by the record that follows it, and the table always holds element 0.
#include "shell/password_file.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/os.h"
#include "shell/runtime_error.h"
#include "shell/env_variable.h"
#include "shell/user_lookup.h"
#include "shell/text_file.h"

namespace shell {
namespace {

constexpr int16_t kMaxRecordCount = 32767;
// The file decides who administers the toolkit: only its owner may read or rewrite it.
constexpr mode_t kFileMode = 0600;

void Put16(std::string& bytes, std::size_t offset, int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<char>(v & 0xFF);
  bytes[offset + 1] = static_cast<char>(v >> 8);
}

int16_t Get16(std::string_view bytes, std::size_t offset) {
  const auto low = static_cast<uint8_t>(bytes[offset]);
  const auto high = static_cast<uint8_t>(bytes[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

Status LoadFailure(ShellState& state, const std::string& runtime_text) {
  state.ErrorMessage = "ERROR: " + runtime_text;
  return kFailure;
}

// An open descriptor, closed when the scope ends.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) platform::os().close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the close's failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return platform::os().close(fd) == 0;
  }

 private:
  int fd_;
};

// Gives the old file its current name, unless a current file is there already.
int RenameOldFile(const std::string& directory) {
  const std::string old_path = JoinPath(directory, kOldPasswordFileName);
  if (!PathExists(old_path)) return 0;
  const std::string path = JoinPath(directory, kPasswordFileName);
  if (PathExists(path)) return EEXIST;
  return platform::rename_durably(old_path.c_str(), path.c_str()) ? 0 : errno;
}

// Reads the records into the table; kSuccess when the file was read to its end.
Status ReadRecords(ShellState& state, int fd, int16_t& counter) {
  struct stat st;
  if (platform::os().fstat(fd, &st) != 0) return LoadFailure(state, RuntimeErrorTextFromErrno(errno));
  if (st.st_size == 0) return kSuccess;
  char magic[kPasswordFileMagic.size()];
  if (!platform::read_all(fd, magic, sizeof magic)) {
    if (errno != 0) return LoadFailure(state, RuntimeErrorTextFromErrno(errno));
    return LoadFailure(state, RuntimeErrorText(kErrInvalidFileFormat));
  }
  if (std::string_view(magic, sizeof magic) != kPasswordFileMagic) {
    return LoadFailure(state, RuntimeErrorText(kErrInvalidFileFormat));
  }
  std::string record(kPasswordRecordSize, '\0');
  while (platform::read_all(fd, record.data(), record.size())) {
    if (counter == kMaxRecordCount) return LoadFailure(state, RuntimeErrorText(kErrOverflow));
    if (state.UserRecs.back().UserName.after_blanks()) state.UserRecs.emplace_back();
    state.UserRecs.back() = DecodeUserRecord(record);
    ++counter;
  }
  if (errno != 0) return LoadFailure(state, RuntimeErrorTextFromErrno(errno));
  return kSuccess;
}

Status WriteFailure(ShellState& state, int error) {
  state.ErrorMessage = "Toolkit ERROR: " + RuntimeErrorTextFromErrno(error);
  return kFailure;
}

// Writes content to a temporary file beside path and renames it over path; 0 or the errno.
int ReplaceFile(const std::string& directory, const std::string& content) {
  const std::string path = JoinPath(directory, kPasswordFileName);
  const std::string temporary = path + ".tmp";
  // One left by a save that was killed goes first: whoever made it may still own it or a link to it.
  if (platform::os().unlink(temporary.c_str()) != 0 && errno != ENOENT) return errno;
  Fd file(platform::os().open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
  if (file.get() < 0) return errno;
  int error = 0;
  if (::fchmod(file.get(), kFileMode) != 0 || !platform::write_all(file.get(), content.data(), content.size()) ||
      platform::os().fsync(file.get()) != 0) {
    error = errno;
  }
  if (!file.close() && error == 0) error = errno;
  if (error == 0 && !platform::rename_durably(temporary.c_str(), path.c_str())) error = errno;
  if (error != 0) {
    platform::os().unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace

std::optional<std::string> HashPassword(std::string_view password) {
  if (!SodiumReady()) return std::nullopt;
  const std::string_view trimmed = trim_blanks(password);
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, trimmed.data(), trimmed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return std::string(hash);
}

bool PasswordMatches(const std::string& hash, std::string_view password) {
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !SodiumReady()) return false;
  const std::string_view trimmed = trim_blanks(password);
  return crypto_pwhash_str_verify(hash.c_str(), trimmed.data(), trimmed.size()) == 0;
}

std::string EncodeUserRecord(const UserRec& user) {
  std::string bytes(kPasswordRecordSize, '\0');
  Put16(bytes, 0, user.InUse);
  Put16(bytes, 2, user.IsAdministrator);
  Put16(bytes, 4, user.IsUser);
  Put16(bytes, 6, user.UsePasswords);
  std::memcpy(bytes.data() + kNameOffset, user.UserName.data(), user.UserName.size());
  const std::size_t hash_length = std::min(user.PasswordHash.size(), kPasswordHashSize - 1);
  std::memcpy(bytes.data() + kHashOffset, user.PasswordHash.data(), hash_length);
  for (int i = 0; i < kStoredRightCount; ++i) Put16(bytes, kRightsOffset + 2 * i, user.Rights[i]);
  return bytes;
}

UserRec DecodeUserRecord(std::string_view bytes) {
  UserRec user;
  user.InUse = 1;
  user.IsAdministrator = Get16(bytes, 2);
  user.IsUser = Get16(bytes, 4);
  user.UsePasswords = Get16(bytes, 6);
  user.UserName.assign(bytes.substr(kNameOffset, user.UserName.size()));
  const std::string_view hash = bytes.substr(kHashOffset, kPasswordHashSize);
  user.PasswordHash.assign(hash.substr(0, hash.find('\0')));
  for (int i = 0; i < kStoredRightCount; ++i) user.Rights[i] = Get16(bytes, kRightsOffset + 2 * i);
  return user;
}

Status LoadPasswordFile(ShellState& state) {
  state.MessageStyle = kStyleCritical;
  state.UserRecs.assign(1, UserRec{});
  std::string directory;
  if (GetEnvVariable(state, "toolkit", "TOOLKITEXE", directory, "QLTTAX.INI") != kSuccess) return kFailure;

  if (const int error = RenameOldFile(directory); error != 0) {
    return LoadFailure(state, RuntimeErrorTextFromErrno(error));
  }
  const std::string path = JoinPath(directory, kPasswordFileName);
  if (!PathExists(path)) {
    state.ErrorMessage = std::string("Password file does not exist. ") + kCrLf +
                         "Select the Security option and add at least an administrator record." + kCrLf +
                         "Save the record then exit and restart the Toolkit.";
    return kNoPasswordFile;
  }

  Fd file(platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (file.get() < 0) return LoadFailure(state, RuntimeErrorTextFromErrno(errno));
  int16_t counter = 0;
  if (const Status read = ReadRecords(state, file.get(), counter); read != kSuccess) return read;
  if (!file.close()) return LoadFailure(state, RuntimeErrorTextFromErrno(errno));

  if (counter == 0) {
    state.ErrorMessage = std::string("Password file is empty. ") + kCrLf +
                         "Select the Security option and create at least an administrator record." + kCrLf +
                         "Save it then exit and restart the Toolkit.";
    return kPasswordFileEmpty;
  }
  const int16_t administrator = FindUser(state, "", 0, "");
  if (state.UserRecs.size() == 1 && !state.UserRecs[0].UserName.after_blanks()) {
    state.ErrorMessage = std::string("Required Toolkit administrator record does not exist in the password file.") +
                         kCrLf + "Select the security option to add it.";
    return kFailure;
  }
  if (administrator < 0) {
    state.ErrorMessage = std::string("Unable to find required Toolkit administrator record in password file.") +
                         kCrLf + "You must add at least a Toolkit administrator record to use the Toolkit.";
    return kFailure;
  }
  return kSuccess;
}

Status WritePasswordFile(ShellState& state) {
  state.MessageStyle = kStyleCritical;
  std::string directory;
  const Status read = GetEnvVariable(state, "toolkit", "TOOLKITEXE", directory, "QLTTAX.INI");
  if (read == kKeyEmpty) {
    state.ErrorMessage = std::string("No path has been set to the environment variable TOOLKITEXE.") + kCrLf +
                         "Go to the environment option and assign a path to the variable.";
    return kNotFoundOrEmpty;
  }
  if (read != kSuccess) return kFailure;

  std::string content(kPasswordFileMagic);
  for (const UserRec& user : state.UserRecs) {
    if (user.InUse == 1) content += EncodeUserRecord(user);
  }

  // One writer at a time: the lock file is never removed, so every writer locks the same file.
  const std::string lock_path = JoinPath(directory, kPasswordLockName);
  Fd lock_file(platform::os().open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode));
  if (lock_file.get() < 0) return WriteFailure(state, errno);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  while (platform::os().lock(lock_file.get(), F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR) return WriteFailure(state, errno);
  }
  if (const int error = ReplaceFile(directory, content); error != 0) return WriteFailure(state, error);
  state.RecordChanged = false;
  return kSuccess;
}

}  // namespace shell
