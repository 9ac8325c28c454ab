/*
 * Reads the ids of the company master records through the NEXBASE library, which is loaded at run
 * time. BoundNexbase fills a table of function pointers once, and LoadCompanyIDs opens the file,
 * reads to its end and closes it through that table. The overload that takes the table works with
 * any set of calls, without loading the library. Failures are reported through the status together
 * with ErrorMessage and MessageStyle in the shared state.
 */
#include "shell/company_ids.h"

#include <cstring>

#include "platform/module.h"
#include "platform/window.h"

namespace shell {
namespace {

// 'o' opens the nexus database of TOOLKITOUT read-only.
constexpr int32_t kReadOnlyToolkitOut = 'o';
constexpr int32_t kCompanyIdKey = 5;
constexpr std::size_t kErrorTextSize = 1024;  // the library fills a 256-character buffer; room to spare

std::string LastNexbaseError(const NexbaseCalls& nexbase) {
  char text[kErrorTextSize] = {};
  nexbase.NEXBASE_IO_ERR(text);
  // Forces an end to the string even if the call filled the array to its last byte.
  text[sizeof text - 1] = '\0';
  return text;
}

struct NexbaseBinding {
  platform::Module module;
  NexbaseCalls calls{};
  bool bound = false;
};

template <typename Function>
bool Bind(const platform::Module& module, const char* name, Function*& slot) {
  slot = module.function<Function>(name);
  return slot != nullptr;
}

}  // namespace

const NexbaseCalls* BoundNexbase(std::string* why) {
  static NexbaseBinding binding;
  // Only a complete binding is kept as done. After a missing export the module stays loaded, and
  // the next call repeats just the lookups.
  if (binding.bound) return &binding.calls;
  if (!binding.module.loaded() && !binding.module.load("NEXBASE")) {
    if (why) *why = platform::module_error();
    return nullptr;
  }
  NexbaseCalls& calls = binding.calls;
  if (!Bind(binding.module, "NIOOPEN", calls.NIOOPEN) || !Bind(binding.module, "NIOCLOSE", calls.NIOCLOSE) ||
      !Bind(binding.module, "NIORNEXMERCH", calls.NIORNEXMERCH) ||
      !Bind(binding.module, "NEXBASE_IO_ERR", calls.NEXBASE_IO_ERR)) {
    if (why) *why = platform::module_error();
    return nullptr;
  }
  binding.bound = true;
  return &calls;
}

Status LoadCompanyIDs(ShellState& state, std::vector<std::string>& ids) {
  std::string why;
  const NexbaseCalls* nexbase = BoundNexbase(&why);
  if (!nexbase) {
    state.ErrorMessage = std::string("Unable to open company profile file !") + kCrLf + why;
    state.MessageStyle = kStyleCritical;
    return kFailure;
  }
  return LoadCompanyIDs(state, ids, *nexbase);
}

Status LoadCompanyIDs(ShellState& state, std::vector<std::string>& ids, const NexbaseCalls& nexbase) {
  if (nexbase.NIOOPEN(kReadOnlyToolkitOut) == 0) {
    const std::string text = LastNexbaseError(nexbase);
    state.ErrorMessage = "Unable to open company profile file !";
    // The comparison covers exactly the 12 characters of "No I/O Error"; a text that starts so
    // adds nothing to the message and is left out.
    if (text.compare(0, 12, "No I/O Error") != 0) state.ErrorMessage += kCrLf + text;
    state.MessageStyle = kStyleCritical;
    return kFailure;
  }

  taxdata::merchant_profile record;
  std::memset(&record, ' ', sizeof record);
  std::size_t added = 0;
  while (true) {
    uint8_t end_of_file = 0;
    const uint16_t read = nexbase.NIORNEXMERCH(&record, 1, 0, &end_of_file, kCompanyIdKey);
    // Only the low byte of the 16-bit result is judged: 0x0101 counts as a read record, 0x0100
    // ends the loop.
    if ((read & 0xFF) != 1 || end_of_file != 0) break;
    if (record.master_flag == 'Y') {
      // The field has a fixed width and no terminator is relied on, so an id keeps its trailing
      // blanks. Ids are appended to whatever the caller's vector already holds.
      ids.emplace_back(record.company_id, sizeof record.company_id);
      ++added;
    }
  }

  Status result = kSuccess;
  if (added == 0) {
    platform::message_box(nullptr,
                          std::string("No company master records exist in the company profile file.") + kCrLf +
                              "You must add at least one company record in Domica to use" + kCrLf +
                              "Product Code Conversion",
                          kProgramTitle, platform::MB_OK);
    state.MessageStyle = kStyleInformation;
    result = kFailure;
  }

  // A failed close changes the message and the style but not the result: ids that were read still
  // count as success.
  if (nexbase.NIOCLOSE() == 0) {
    state.MessageStyle = kStyleCritical;
    const std::string text = LastNexbaseError(nexbase);
    const std::string before = result == kFailure ? state.ErrorMessage + kCrLf : std::string();
    state.ErrorMessage = before + "Unable to close company profile file !" + kCrLf + text;
  }
  return result;
}

CompanyIdSource NexbaseCompanyIds() {
  return [](ShellState& state, std::vector<std::string>& ids) { return LoadCompanyIDs(state, ids); };
}

}  // namespace shell
