// Reading and writing the card files.
#include "adminlib/card_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "adminlib/toolkit_errors.h"
#include "platform/os.h"
#include "taxdata/text_input.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"

namespace adminlib {
namespace {

using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;
namespace data_detail = taxdata::data_detail;

// Used when no card exists yet; inspect() replaces it with the mode of an existing card.
constexpr mode_t kNewCardMode = 0644;

// The unnamed int only makes the signature fit the directory pointer in CardSide; the zip
// counterpart below ignores it too.
bool tax_input_dir(const char* base_name, taxdata::PathBuffer& out, int) {
  return taxdata::taxio_get_dir(base_name, out, 0);
}

bool zip_input_dir(const char* base_name, taxdata::PathBuffer& out, int) {
  return zipio::zipio_get_dir(base_name, out, zipio::kZipIn);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) platform::os().close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // The descriptor is given up before the close, so the destructor cannot close the same number
  // again, even after a failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return platform::os().close(fd) == 0;
  }

 private:
  int fd_;
};

// What the card file holds now: whether it exists, may be written, its mode and (when asked) its
// bytes after the head.
struct ExistingCard {
  bool exists = false;
  bool writable = true;
  mode_t mode = kNewCardMode;
  std::string tail;
};

// Collects what follows the first head bytes. With head 100 and a 5000-byte file read as 4096 and
// 904, the first chunk adds 3996 bytes and the second all 904. A file no longer than head gives an
// empty tail.
bool read_tail(int fd, std::size_t head, std::string& tail) {
  char chunk[4096];
  std::size_t offset = 0;
  for (;;) {
    const ssize_t got = platform::os().read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    const std::size_t n = static_cast<std::size_t>(got);
    if (offset + n > head) {
      const std::size_t skip = offset < head ? head - offset : 0;
      tail.append(chunk + skip, n - skip);
    }
    offset += n;
  }
}

// Read-only files refuse even the superuser, as the read-only attribute did.
bool inspect(const char* path, std::size_t head, bool keep_tail, ExistingCard& card) {
  Fd fd(platform::os().open(path, O_RDONLY | O_CLOEXEC, 0));
  // A missing card is a success with exists left false; any other open failure is an error.
  if (fd.get() < 0) return errno == ENOENT;
  struct stat st;
  if (platform::os().fstat(fd.get(), &st) != 0) return false;
  card.exists = true;
  // Drops the file type and keeps the permission bits: 0100640 becomes 0640.
  card.mode = st.st_mode & 07777;
  card.writable = (st.st_mode & 0222) != 0 && ::access(path, W_OK) == 0;
  return !keep_tail || read_tail(fd.get(), head, card.tail);
}

}  // namespace

// The side holds a function for its record, not the record itself, so the record is looked up at
// each use.
const CardSide& tax_card_side() {
  static const CardSide side{&toolkit_tax_error, "toolkit", 14, &tax_input_dir};
  return side;
}

const CardSide& zip_card_side() {
  static const CardSide side{&zipio::zipio_last_error, "ziptools", data_detail::not_open, &zip_input_dir};
  return side;
}

// An empty card is told apart from a failure, and nothing is recorded for it here.
CardRead read_card(const CardSide& side, const char* file_name, char* card, std::size_t length) {
  taxdata::PathBuffer path;
  if (!side.directory(file_name, path, 0)) return CardRead::failed;
  taxdata::TextInput input;
  if (!input.open(path)) {
    side.record().set(io_kind::file, IoOp::opening, __LINE__, side.source, path, 0);
    return CardRead::failed;
  }
  const std::size_t got = input.read_line(card, length);
  if (got == 0 && input.failed()) {
    side.record().set(io_kind::file, IoOp::reading, __LINE__, side.source, file_name,
                      static_cast<std::uint32_t>(input.error_number()));
    input.close();
    return CardRead::failed;
  }
  if (!input.close()) {
    side.record().set(io_kind::file, IoOp::closing, __LINE__, side.source, file_name,
                      static_cast<std::uint32_t>(errno));
    return CardRead::failed;
  }
  return got == 0 ? CardRead::empty : CardRead::read;
}

// The new contents go to a temporary file that is synced and then renamed over the card, so a
// failure before the rename leaves the old card whole. With 80 new bytes over a 200-byte card,
// keep_tail gives 200 bytes and the other ways give 80.
bool write_card(const CardSide& side, const char* file_name, std::string_view bytes, CardWrite how) {
  taxdata::PathBuffer path;
  if (!side.directory(file_name, path, 0)) return false;
  ExistingCard existing;
  const bool keep_tail = how == CardWrite::keep_tail;
  if (!inspect(path, bytes.size(), keep_tail, existing)) {
    side.record().set(io_kind::file, IoOp::opening, __LINE__, side.source, path, 0);
    return false;
  }
  // The rename needs write permission on the directory, not on the card, so without this test a
  // read-only card would be replaced.
  if (existing.exists && !existing.writable) {
    if (how == CardWrite::refuse_delete)
      side.record().set(io_kind::data, IoOp::deleting, __LINE__, side.source, file_name, data_detail::invalid_data);
    else
      side.record().set(io_kind::file, IoOp::opening, __LINE__, side.source, path, 0);
    return false;
  }

  // The same directory keeps both names on one file system, which rename requires.
  const std::string temporary = std::string(path) + ".new";
  Fd file(platform::os().open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, existing.mode));
  if (file.get() < 0) {
    side.record().set(io_kind::file, IoOp::opening, __LINE__, side.source, path, 0);
    return false;
  }
  // Callers pass errno as an argument, so it is taken before the unlink here can change it.
  const auto fail = [&](std::uint32_t kind, IoOp operation, int line, std::uint32_t detail) {
    platform::os().unlink(temporary.c_str());
    side.record().set(kind, operation, line, side.source, file_name, detail);
    return false;
  };
  if (!platform::write_all(file.get(), bytes.data(), bytes.size()) ||
      !platform::write_all(file.get(), existing.tail.data(), existing.tail.size()))
    return fail(io_kind::data, IoOp::writing, __LINE__, side.write_failed_detail);
  // The mode given to open is cut by the umask and ignored for a leftover temporary file, so it is
  // set again exactly. The sync comes before the rename so that the card's name does not reach
  // data still unwritten.
  if (::fchmod(file.get(), existing.mode) != 0 || platform::os().fsync(file.get()) != 0) {
    // Saved because the close on the next line may change errno.
    const int error = errno;
    file.close();
    return fail(io_kind::file, IoOp::closing, __LINE__, static_cast<std::uint32_t>(error));
  }
  if (!file.close()) return fail(io_kind::file, IoOp::closing, __LINE__, static_cast<std::uint32_t>(errno));
  if (!platform::rename_durably(temporary.c_str(), path))
    return fail(io_kind::data, IoOp::writing, __LINE__, side.write_failed_detail);
  return true;
}

}  // namespace adminlib
