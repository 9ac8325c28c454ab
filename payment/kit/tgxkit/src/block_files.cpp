// Block files in text mode, replaced through a synced temporary file.
#include "block_files.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <new>

#include "kit/file_errors.h"
#include "platform/os.h"

namespace tgxkit {
namespace {

using paykit::TgxResult;

// Owns one descriptor and closes it at the end of the scope. A negative value stands for none, so
// the result of open can be wrapped first and tested afterwards.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) platform::os().close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, for the result of close itself.
  int close() {
    const int result = platform::os().close(fd_);
    // Forgotten even when close fails: a second close by the destructor could hit a descriptor
    // that another thread has since been given under the same number.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// An errno of 0 would carry no failure, so it is reported as EIO. Call this before anything else
// can change errno.
TgxResult from_errno() { return paykit::ResultFromErrno(errno ? errno : EIO); }

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write is to replace: the resolved path of an existing file, the path itself for a
// new one.
TgxResult target_of(const char* path, std::string* target, bool* exists) {
  char resolved[PATH_MAX];
  // Resolving links here makes the later rename replace the file a link names; renaming onto the
  // link's own path would replace the link.
  if (realpath(path, resolved) != nullptr) {
    *target = resolved;
    *exists = true;
    return paykit::TGX_S_OK;
  }
  // A missing directory also ends in ENOENT and passes as a new file; StoreTextFile then fails to
  // make its temporary file there and returns TGX_E_FILE_IO.
  if (errno != ENOENT) return paykit::TGX_E_BAD_FILE_PATH;
  *target = path;
  *exists = false;
  return paykit::TGX_S_OK;
}

// Appends "TGX" and six characters picked from 62 letters and digits. The name is only likely to
// be unused; the O_EXCL open in StoreTextFile decides, and a clash there asks for another name.
std::string temporary_name(const std::string& directory) {
  static std::atomic<unsigned> counter{0};
  constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  // GRND_NONBLOCK returns at once where the system's random pool is not ready yet. The fallback
  // then mixes the process id with a counter, so that repeated attempts in one process get
  // different seeds.
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    const unsigned seed = counter++ ^ static_cast<unsigned>(getpid());
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string name = directory + "/TGX";
  for (const unsigned char byte : random) name.push_back(kLetters[byte % (sizeof kLetters - 1)]);
  return name;
}

}  // namespace

// Collects the whole file, then rebuilds it line by line: "a=1\r\nb=2" becomes "a=1\nb=2\n", and
// an empty file gives an empty text. The caller's text is set only on success.
TgxResult ReadTextFile(const char* path, std::string* text) {
  if (path == nullptr || text == nullptr) return paykit::TGX_E_INVALIDARG;
  Fd fd(platform::os().open(path, O_RDONLY | O_CLOEXEC, 0));
  if (fd.get() < 0) return from_errno();
  std::string raw;
  char chunk[65536];
  while (true) {
    const ssize_t got = platform::os().read(fd.get(), chunk, sizeof chunk);
    // A signal may interrupt the read before any byte arrives; that is no failure, so the read is
    // tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return from_errno();
    if (got == 0) break;
    raw.append(chunk, static_cast<std::size_t>(got));
  }
  std::string joined;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\n', start);
    const bool terminated = end != std::string::npos;
    if (!terminated) end = raw.size();
    std::string_view line(raw.data() + start, end - start);
    // Only a CR directly before a "\n" belongs to the line end; one at the end of an unterminated
    // last line stays as data.
    if (terminated && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find('\0'));
    joined.append(line);
    joined.push_back('\n');
    // For an unterminated last line end is raw.size(), so start passes the size and the loop ends.
    start = end + 1;
  }
  *text = std::move(joined);
  return paykit::TGX_S_OK;
}

// The order of steps keeps the old file whole: write the temporary file, sync it, close it, and
// only then rename it over the target.
TgxResult StoreTextFile(const char* path, std::string_view text) {
  if (path == nullptr) return paykit::TGX_E_INVALIDARG;
  std::string target;
  bool exists = false;
  if (const TgxResult failed = target_of(path, &target, &exists)) return failed;
  struct stat old {};
  if (exists && stat(target.c_str(), &old) != 0) return from_errno();

  std::string output;
  output.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    // Every "\n" gains a CR, even after an existing one: "a\r\n" is stored as "a\r\r\n", and
    // ReadTextFile takes one CR off again.
    if (c == '\n') output.push_back('\r');
    output.push_back(c);
  }

  // The temporary file must lie in the target's own directory, since a rename cannot cross file
  // systems.
  const std::string directory = directory_of(target);
  std::string temporary;
  int made = -1;
  for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
    temporary = temporary_name(directory);
    // A new file gets the usual permissions; a replaced one starts private and then takes the old
    // file's bits.
    made = platform::os().open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    // Only a name already taken is worth another attempt; any other error would most likely repeat
    // for each name.
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) return paykit::TGX_E_FILE_IO;
  Fd fd(made);
  TgxResult result = paykit::TGX_S_OK;
  // Runs before any content is written. The mask 07777 keeps the permission, set-id and sticky
  // bits and drops the file type.
  if (exists && fchmod(fd.get(), old.st_mode & 07777) != 0) {
    result = paykit::TGX_E_FILE_IO;
  } else if (!platform::write_all(fd.get(), output.data(), output.size()) || platform::os().fsync(fd.get()) != 0) {
    result = from_errno();
  } else if (fd.close() != 0) {
    // Some file systems report a failed write only at close, so its result is checked before the
    // rename.
    result = from_errno();
  } else if (!platform::rename_durably(temporary.c_str(), target.c_str())) {
    result = paykit::TGX_E_FILE_IO;
  }
  // Each failure branch ends here, with its code already taken from errno, so unlink cannot alter
  // it. A descriptor still open is closed by fd on return.
  if (result != paykit::TGX_S_OK) platform::os().unlink(temporary.c_str());
  return result;
}

TgxResult ReadBlockFile(paykit::CMessageBlock& block, const char* path, std::uint16_t flags,
                        const char* merchant_key, const char* key_id) {
  try {
    std::string text;
    if (const TgxResult failed = ReadTextFile(path, &text)) return failed;
    // c_str() loses nothing here, because ReadTextFile has cut each line at its first NUL byte.
    return block.Read(text.c_str(), flags, merchant_key, key_id);
  } catch (const std::bad_alloc&) {
    return paykit::TGX_E_OUTOFMEMORY;
  } catch (...) {
    return paykit::TGX_E_UNKNOWN_EXCEPTION;
  }
}

TgxResult WriteBlockFile(const paykit::CMessageBlock& block, const char* path, std::uint16_t flags,
                         const char* merchant_key, const char* key_id) {
  try {
    std::string text;
    // The block is turned into text before the file is touched, so a bad flag or key that fails
    // here leaves the disk unchanged.
    if (const TgxResult failed = block.Write(&text, flags, merchant_key, key_id)) return failed;
    return StoreTextFile(path, text);
  } catch (const std::bad_alloc&) {
    return paykit::TGX_E_OUTOFMEMORY;
  } catch (...) {
    return paykit::TGX_E_UNKNOWN_EXCEPTION;
  }
}

TgxResult ReplaceBlockFile(const paykit::CMessageBlock& block, const char* path, std::uint16_t flags,
                           const char* merchant_key, const char* key_id) {
  if (path == nullptr) return paykit::TGX_E_INVALIDARG;
  try {
    std::string target;
    bool exists = false;
    if (const TgxResult failed = target_of(path, &target, &exists)) return failed;
    if ((flags & paykit::MB_REPLACE) || !exists) return WriteBlockFile(block, path, flags, merchant_key, key_id);
    // The old file must read in the same format, or it is left alone.
    paykit::CMessageBlock scratch;
    // Reading into a scratch block tests the old file's format and keys without changing the
    // caller's block.
    if (const TgxResult failed = ReadBlockFile(scratch, target.c_str(), flags, merchant_key, key_id)) return failed;
    // MB_REPLACE discards the items just read: an old file with a=1 and a block with b=2 end as
    // b=2 alone.
    if (const TgxResult failed = scratch.CopyItems(block, paykit::MB_REPLACE)) return failed;
    std::string text;
    if (const TgxResult failed = scratch.Write(&text, flags, merchant_key, key_id)) return failed;
    return StoreTextFile(target.c_str(), text);
  } catch (const std::bad_alloc&) {
    return paykit::TGX_E_OUTOFMEMORY;
  } catch (...) {
    return paykit::TGX_E_UNKNOWN_EXCEPTION;
  }
}

}  // namespace tgxkit
