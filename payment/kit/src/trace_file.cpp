// Writing trace records under the named mutex, with the version header once per process.
#include "kit/trace_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>

#include "kit/file_errors.h"
#include "platform/mutex.h"
#include "platform/os.h"

namespace paykit {
namespace {

constexpr std::size_t kLabelColumns = 20;
constexpr std::size_t kValueColumn = 24;
constexpr std::size_t kWrapColumn = 77;

std::atomic<bool> g_version_header_written{false};

// Owns the named mutex for one write.
class HeldMutex {
 public:
  ~HeldMutex() {
    if (owned_) mutex_->release();
  }

  // 0 when owned, else the failure's code.
  TgxResult Take(std::uint32_t wait_ms) {
    long error = 0;
    mutex_ = platform::Mutex::create_named(kTraceMutexName, false, &error);
    if (!mutex_) return TGX_E_OUTOFMEMORY;
    const std::uint32_t waited = mutex_->wait(wait_ms);
    // An owner that ended mid-write left at most a cut record; the file itself is still good.
    owned_ = waited == platform::WAIT_OBJECT_0 || waited == platform::WAIT_ABANDONED;
    return owned_ ? TGX_S_OK : TGX_E_TIMEOUT;
  }

 private:
  std::unique_ptr<platform::Mutex> mutex_;
  bool owned_ = false;
};

// Text mode: every "\n" is stored as CR LF.
std::string as_stored(const std::string& text) {
  std::string stored;
  stored.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  return stored;
}

// Tabs become blanks and each line break (CR LF, CR or LF) one "\n".
std::string normalised(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r') {
      if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      out += c == '\t' ? ' ' : c;
    }
  }
  return out;
}

TgxResult append_to_file(const std::string& path, const std::string& record) {
  if (!CreatePathDirectories(path.c_str())) return TGX_E_BAD_FILE_PATH;
  const int fd = platform::os().open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return TGX_E_FILE_IO;
  struct stat status {};
  bool ok = platform::os().fstat(fd, &status) == 0;
  const bool with_header = ok && !g_version_header_written.load();
  std::string text;
  if (with_header) text = TraceVersionHeader(OwnModuleIdentity(), status.st_size == 0);
  text += record;
  const std::string stored = as_stored(text);
  ok = ok && platform::write_all(fd, stored.data(), stored.size());
  ok = platform::os().close(fd) == 0 && ok;
  if (!ok) return TGX_E_FILE_IO;
  if (with_header) g_version_header_written.store(true);
  return TGX_S_OK;
}

}  // namespace

std::string CleanTracePath(std::string_view path) {
  std::string out(path.substr(0, 2));
  for (std::size_t i = out.size(); i < path.size(); ++i) {
    if (path[i] == '/' && out.back() == '/') continue;
    out += path[i];
  }
  return out;
}

std::string TraceLabelledLine(std::string_view label, std::string_view value) {
  std::string head(label);
  if (head.empty() || head.back() != ' ') head += ' ';
  if (head.size() < kLabelColumns) head.resize(kLabelColumns, ' ');
  std::string out = "\n    " + head;
  std::size_t column = 4 + head.size();
  bool line_has_word = false;
  const std::string text = normalised(value);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::size_t length = end - start;
    if (length > 0) {
      if (line_has_word && column + 1 + length > kWrapColumn) {
        out += '\n';
        out.append(kValueColumn, ' ');
        column = kValueColumn;
        line_has_word = false;
      }
      if (line_has_word) {
        out += ' ';
        ++column;
      }
      out.append(text, start, length);
      column += length;
      line_has_word = true;
    }
    if (end < text.size() && text[end] == '\n') {
      out += '\n';
      out.append(kValueColumn, ' ');
      column = kValueColumn;
      line_has_word = false;
    }
    start = end + 1;
  }
  return out;
}

std::string TraceVersionHeader(const ModuleIdentity& identity, bool at_file_start) {
  std::string text = at_file_start ? "VERSION INFO:\n" : "\n\nVERSION INFO:\n";
  text += TraceLabelledLine("Product Name:", identity.product_name);
  text += TraceLabelledLine("Product Version:", identity.product_version);
  text += TraceLabelledLine("File Name:", identity.path);
  text += TraceLabelledLine("File Version:", identity.file_version);
  return text;
}

TgxResult WriteTraceFile(const std::string& path, const std::string& record, std::uint32_t wait_ms) {
  try {
    HeldMutex mutex;
    if (const TgxResult failed = mutex.Take(wait_ms)) return failed;
    return append_to_file(CleanTracePath(path), record);
  } catch (const std::bad_alloc&) {
    return TGX_E_OUTOFMEMORY;
  } catch (...) {
    return TGX_E_UNKNOWN_EXCEPTION;
  }
}

}  // namespace paykit
