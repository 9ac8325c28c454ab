// The stand-in link library. It keeps its settings in memory (seeded from ULINKTCP_SETTINGS,
// "name=value;name=value"), appends one line per call to the file named by ULINKTCP_LOG, and
// fails the functions listed in ULINKTCP_FAIL (comma-separated names) with error 7. Files it is
// asked to produce (the mail response, the shipper information) go to its working directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/export.h"

namespace {

constexpr int kSimulatedError = 7;
// The size assumed for each text buffer a caller passes in. copy_text has no other length to go
// by, so a caller must provide 260 bytes: 259 characters and the NUL.
constexpr size_t kTextSize = 260;

// The record UPSiniProc exchanges with its caller. Either field may be filled to its last byte
// without a NUL, so reads from it are bounded with strnlen.
struct Setting {
  char name[32];
  char value[kTextSize];
};

struct State {
  // Guards the other fields. Each exported call holds it from start to end, which also keeps the
  // log lines of concurrent calls apart.
  std::mutex mutex;
  std::string seeded_from;  // the ULINKTCP_SETTINGS the settings came from
  std::map<std::string, std::string> settings;
  std::string working_directory;
  int32_t last_error = 0;
  std::string last_error_text;
};

State& state() {
  static State instance;
  return instance;
}

// Settings start afresh whenever ULINKTCP_SETTINGS changes.
void seed(State& s) {
  const char* text = std::getenv("ULINKTCP_SETTINGS");
  std::string all = text != nullptr ? text : "";
  // The stored copy carries a leading "=", so an unset or empty variable is remembered as "=" and
  // differs from the empty string of a state not yet seeded.
  if (!s.seeded_from.empty() && s.seeded_from == "=" + all) return;
  s.seeded_from = "=" + all;
  s.working_directory.clear();
  s.last_error = 0;
  s.last_error_text.clear();
  // Replaces the whole map, so values set through UPSiniProc are lost on a new seed, as are the
  // working directory and the last error above.
  s.settings = {{"cmsnStat", "0"}, {"modemName", ""}, {"mailboxID", ""}};
  {
    // For "a=1;b=2" the first round takes "a=1" and moves start to 4, the second takes "b=2" and
    // moves it to 8, past the size of 7, which ends the loop. An entry without "=" is skipped, the
    // first "=" splits, and a repeated name keeps its last value.
    size_t start = 0;
    while (start <= all.size()) {
      size_t end = all.find(';', start);
      if (end == std::string::npos) end = all.size();
      std::string pair = all.substr(start, end - start);
      size_t equals = pair.find('=');
      if (equals != std::string::npos) s.settings[pair.substr(0, equals)] = pair.substr(equals + 1);
      start = end + 1;
    }
  }
}

// An unknown name reads as empty text, so callers cannot tell it from a setting that is empty.
std::string setting(State& s, const char* name) {
  auto it = s.settings.find(name);
  return it == s.settings.end() ? std::string() : it->second;
}

void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void record(const char* format, ...) {
  const char* path = std::getenv("ULINKTCP_LOG");
  if (path == nullptr || *path == '\0') return;
  // Opened and closed for each line, so the line has left the stdio buffer when the call returns
  // and a changed ULINKTCP_LOG takes effect at once. A file that cannot be opened drops the line
  // silently.
  FILE* file = std::fopen(path, "a");
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fputc('\n', file);
  std::fclose(file);
}

// The error of a function listed in ULINKTCP_FAIL, else 0.
int failure(State& s, const char* function) {
  const char* list = std::getenv("ULINKTCP_FAIL");
  if (list == nullptr) return 0;
  // Commas around both the list and the name make whole names match: "UPSlogon" is not found in
  // ",UPSlogonX,". Blanks after a comma are not trimmed, so they would prevent a match.
  std::string names = std::string(",") + list + ",";
  if (names.find(std::string(",") + function + ",") == std::string::npos) return 0;
  // The error stays for UPSgetLastErr until that call clears it, another error replaces it or new
  // settings are seeded. A later successful call does not reset it.
  s.last_error = kSimulatedError;
  s.last_error_text = std::string("Simulated failure of ") + function;
  return kSimulatedError;
}

void copy_text(char* out, const std::string& text) {
  if (out == nullptr) return;
  // Longer text is cut to 259 characters and still gets its NUL.
  std::snprintf(out, kTextSize, "%s", text.c_str());
}

std::string in_working_directory(State& s, const char* name) {
  if (s.working_directory.empty()) return name;
  return s.working_directory + "/" + name;
}

bool write_file(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose flushes the buffer and can fail where fwrite succeeded, so both results count. The file
  // is closed even after a short write.
  return std::fclose(file) == 0 && written;
}

// The shipper information file the carrier sends back: the account and both book numbers.
bool write_shipper_information(State& s, const char* name, const std::string& shipper) {
  std::string text = "[UPS shipper information]\r\n{shipper=" + shipper + "}\r\nbook1=" + setting(s, "book1") +
                     "\r\nbook2=" + setting(s, "book2") + "\r\n";
  return write_file(in_working_directory(s, name), text);
}

// Passing null to a %s conversion is undefined, so the log calls send optional texts through here.
const char* text_or_null(const char* text) { return text != nullptr ? text : "(null)"; }

// The 40-byte logon block: three texts in slots of 24, 8 and 8 bytes.
std::string slot(const char* block, size_t offset, size_t width) {
  // A text that fills its slot has no NUL, so the search stops at the slot's width and does not
  // run into the next one.
  size_t length = strnlen(block + offset, width);
  return std::string(block + offset, length);
}

}  // namespace

// A macro because it must return from the calling function and leave s and the lock in that
// function's scope. It seeds before asking failure(), since new settings clear the last error and
// would wipe a simulated one just stored. A simulated failure logs its own line, such as "UPSlogon
// -> 7", and skips the body.
#define LINK_CALL(name)                 \
  State& s = state();                   \
  std::lock_guard<std::mutex> held(s.mutex); \
  seed(s);                              \
  if (int error = failure(s, name)) {   \
    record("%s -> %d", name, error);    \
    return error;                       \
  }

extern "C" {

API_EXPORT int32_t UPSdetectCD(void*) {
  LINK_CALL("UPSdetectCD");
  record("UPSdetectCD");
  return 0;
}

API_EXPORT int32_t UPSgetTransRate(void*, int32_t* rate) {
  LINK_CALL("UPSgetTransRate");
  if (rate != nullptr) *rate = 9600;
  record("UPSgetTransRate");
  return 0;
}

// Does without LINK_CALL, so listing it in ULINKTCP_FAIL has no effect: a simulated failure here
// would overwrite the very error being asked for. The error is copied out before a nonzero flag
// clears it.
API_EXPORT int32_t UPSgetLastErr(void*, int32_t* code, char* text, int16_t flag) {
  State& s = state();
  std::lock_guard<std::mutex> held(s.mutex);
  seed(s);
  if (code != nullptr) *code = s.last_error;
  copy_text(text, s.last_error_text);
  record("UPSgetLastErr %d", flag);
  if (flag != 0) {
    s.last_error = 0;
    s.last_error_text.clear();
  }
  return 0;
}

API_EXPORT int32_t UPSiniProc(void*, int16_t get, Setting* entry) {
  LINK_CALL("UPSiniProc");
  // The bare codes 2, 3 and 5 in these functions do not set the last error; UPSuploadPld is the
  // one that does so itself.
  if (entry == nullptr) return 3;
  std::string name(entry->name, strnlen(entry->name, sizeof entry->name));
  // Nonzero get fills entry->value, with empty text for an unknown name; zero stores the value,
  // creating the setting if needed.
  if (get) {
    copy_text(entry->value, setting(s, name.c_str()));
    record("UPSiniProc get %s", name.c_str());
  } else {
    s.settings[name] = std::string(entry->value, strnlen(entry->value, sizeof entry->value));
    record("UPSiniProc set %s=%s", name.c_str(), s.settings[name].c_str());
  }
  return 0;
}

API_EXPORT int32_t UPSgetWorkingDirectory(void*, char* directory) {
  LINK_CALL("UPSgetWorkingDirectory");
  std::string answer = s.working_directory;
  // Until a working directory has been set, the answer is the process's current one, or empty text
  // if getcwd fails.
  if (answer.empty()) {
    char here[kTextSize] = {};
    if (getcwd(here, sizeof here) != nullptr) answer = here;
  }
  copy_text(directory, answer);
  record("UPSgetWorkingDirectory");
  return 0;
}

// The modem names, each ended by a NUL, and a NUL after the last. With no list, *size gets the
// bytes needed; a list shorter than that is refused.
API_EXPORT int32_t UPSgetModemList(void*, char* list, int32_t* size) {
  LINK_CALL("UPSgetModemList");
  if (size == nullptr) return 3;
  // A setting of "A,BC" packs to A, NUL, B, C, NUL, NUL: 6 bytes. Without modems just the final
  // NUL remains, so the size is 1.
  std::string names = setting(s, "modems"), packed;
  size_t start = 0;
  while (!names.empty() && start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    packed += names.substr(start, end - start);
    packed += '\0';
    start = end + 1;
  }
  packed += '\0';
  record("UPSgetModemList %s", list == nullptr ? "size" : "list");
  if (list == nullptr) {
    *size = static_cast<int32_t>(packed.size());
    return 0;
  }
  // On entry *size is the capacity of list. A refusal or a filled list leaves it as it was; the
  // size query above is what writes it.
  if (*size < static_cast<int32_t>(packed.size())) return 3;
  std::memcpy(list, packed.data(), packed.size());
  return 0;
}

API_EXPORT int32_t UPSgetVInfo(void*, char* first, char* second) {
  LINK_CALL("UPSgetVInfo");
  copy_text(first, "ULINKTCP stand-in");
  copy_text(second, "1.0");
  record("UPSgetVInfo");
  return 0;
}

API_EXPORT int32_t UPSConnect(void*) {
  LINK_CALL("UPSConnect");
  record("UPSConnect");
  return 0;
}

API_EXPORT int32_t UPSDisconnect(void*) {
  LINK_CALL("UPSDisconnect");
  record("UPSDisconnect");
  return 0;
}

API_EXPORT int32_t UPSuserAbort(void*) {
  LINK_CALL("UPSuserAbort");
  record("UPSuserAbort");
  return 0;
}

// The callback is neither stored nor called, so no display text reaches the caller.
API_EXPORT int32_t UPSsetDisplayFunc(void*, void (*)(const char*)) {
  LINK_CALL("UPSsetDisplayFunc");
  record("UPSsetDisplayFunc");
  return 0;
}

API_EXPORT int32_t UPSsetWorkingDirectory(void*, const char* directory) {
  LINK_CALL("UPSsetWorkingDirectory");
  if (directory == nullptr) return 3;
  struct stat info {};
  if (stat(directory, &info) != 0 || !S_ISDIR(info.st_mode)) return 2;
  // Kept as given, so a relative path still depends on the process's current directory when files
  // are written later. A path refused above leaves the previous directory in force.
  s.working_directory = directory;
  record("UPSsetWorkingDirectory %s", directory);
  return 0;
}

API_EXPORT int32_t UPSsetTrace(void*, int16_t on) {
  LINK_CALL("UPSsetTrace");
  record("UPSsetTrace %d", on);
  return 0;
}

// block must have 40 readable bytes, as the slots are read at offsets 0, 24 and 32 whatever the
// texts hold.
API_EXPORT int32_t UPSlogon(void*, const char* block, char* message) {
  LINK_CALL("UPSlogon");
  if (block == nullptr) return 3;
  record("UPSlogon %s|%s|%s", slot(block, 0, 24).c_str(), slot(block, 24, 8).c_str(), slot(block, 32, 8).c_str());
  copy_text(message, "Logged on");
  return 0;
}

API_EXPORT int32_t UPSlogoff(void*) {
  LINK_CALL("UPSlogoff");
  record("UPSlogoff");
  return 0;
}

API_EXPORT int32_t UPSinteract(void*, int16_t) {
  LINK_CALL("UPSinteract");
  record("UPSinteract");
  return 0;
}

API_EXPORT int32_t UPScmsn(void*, const char* shipper, const char* data_file) {
  LINK_CALL("UPScmsn");
  record("UPScmsn %s %s", text_or_null(shipper), text_or_null(data_file));
  // Checked after the log line, so refused calls are recorded too. data_file is looked up as
  // given, not in the working directory the answer is written to.
  if (shipper == nullptr || data_file == nullptr || access(data_file, R_OK) != 0) return 2;
  return write_shipper_information(s, "CONFIG.000", shipper) ? 0 : 5;
}

API_EXPORT int32_t UPSlistMail(void*, int16_t kind, const char* box, int32_t from, int32_t to, const char* response,
                               char* message, int32_t* count) {
  LINK_CALL("UPSlistMail");
  record("UPSlistMail %d %s %d %d %s", kind, text_or_null(box), from, to, text_or_null(response));
  // A missing or non-numeric mailCount gives 0, and then no response file is written.
  int32_t waiting = std::atoi(setting(s, "mailCount").c_str());
  if (count != nullptr) *count = waiting;
  if (response != nullptr && waiting > 0 &&
      !write_file(in_working_directory(s, response), std::to_string(waiting) + " message(s) waiting\r\n"))
    return 5;
  copy_text(message, "Mail listed");
  return 0;
}

API_EXPORT int32_t UPSreadMail(void*, int16_t kind, const char* from, const char* first, const char* second,
                               const char* stem, int32_t* count, char* message, int16_t flag) {
  LINK_CALL("UPSreadMail");
  record("UPSreadMail %d \"%s\" %s %s %s %d", kind, text_or_null(from), text_or_null(first), text_or_null(second),
         text_or_null(stem), flag);
  // Unlike mailCount, an absent readCount means one message; an explicit "0" means none and writes
  // no file. Any larger count still writes a single file, so stem "MAIL" gives "MAIL.000".
  int32_t messages = std::atoi(setting(s, "readCount").empty() ? "1" : setting(s, "readCount").c_str());
  if (count != nullptr) *count = messages;
  if (stem != nullptr && messages > 0 &&
      !write_shipper_information(s, (std::string(stem) + ".000").c_str(), setting(s, "shipper")))
    return 5;
  copy_text(message, "Mail read");
  return 0;
}

#ifndef ULINKTCP_WITHOUT_SENDMAIL
// A build that defines ULINKTCP_WITHOUT_SENDMAIL has no such export, so looking it up by name
// fails.
API_EXPORT int32_t UPSsendMail(void*, int16_t kind, const char* file, const char* subject, const char* mailbox,
                               int16_t first, int16_t second, const char* type, char* message) {
  LINK_CALL("UPSsendMail");
  record("UPSsendMail %d %s %s %s %d %d %s", kind, text_or_null(file), text_or_null(subject), text_or_null(mailbox),
         first, second, text_or_null(type));
  if (file == nullptr || access(file, R_OK) != 0) return 2;
  copy_text(message, "Mail sent");
  return 0;
}
#endif

API_EXPORT int32_t UPSuploadPld(void*, const char* file, char* message, int16_t flag) {
  LINK_CALL("UPSuploadPld");
  record("UPSuploadPld %s %d", text_or_null(file), flag);
  if (file == nullptr || access(file, R_OK) != 0) {
    // Stored by hand so that UPSgetLastErr can explain the 2 returned here.
    s.last_error = 2;
    s.last_error_text = "PLD file not found";
    return 2;
  }
  copy_text(message, std::string("Uploaded ") + file);
  return 0;
}

}  // extern "C"
