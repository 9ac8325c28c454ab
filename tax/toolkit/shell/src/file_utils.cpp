/*
 * Runs the update-file utilities behind their form: creating, closing, merging and listing update
 * files. The form's events change the control values in c_, ChooseAction records the chosen action
 * as the state number, and Run turns that number and the selections into one call to the toolkit
 * library. The library is bound at first use, unless the calls were handed to the constructor.
 * Failures leave their text and style in the shared state, and the outer methods, such as
 * RunButton and ChooseStatus, show them. DisplayForm has to come first, as it resets the controls
 * and loads the company ids.
 */
#include "shell/file_utils.h"

#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/module.h"
#include "platform/window.h"
#include "shell/runtime_error.h"
#include "shell/company_ids.h"
#include "shell/env_variable.h"
#include "shell/fixed_text.h"
#include "shell/text_file.h"

namespace shell {
namespace {

// The slot widths are the layout of the blocks passed to the library, which gets only a block and
// a count; they must agree with what the library expects.
constexpr std::size_t kCompanyIdSlot = 20;
constexpr std::size_t kFileNameSlot = 29;
constexpr std::size_t kLibraryErrorSize = 256;
constexpr const char* kActivationCaption = "File Conversion Utilities";
constexpr const char* kNoTitle = "No Title Specified";

struct ToolkitBinding {
  platform::Module module;
  UpdateFileCalls calls{};
  bool bound = false;
};

template <typename Function>
bool Bind(const platform::Module& module, const char* name, Function*& slot) {
  slot = module.function<Function>(name);
  return slot != nullptr;
}

const char* ActionCaption(UtilityAction action) {
  switch (action) {
    case UtilityAction::base: return "Create Base Update File";
    case UtilityAction::close: return "Close Current Update File(s)";
    case UtilityAction::create: return "Create New Update File";
    case UtilityAction::merge: return "Merge Update File(s)";
    case UtilityAction::view: return "View Update File List";
    case UtilityAction::none: break;
  }
  return "";
}

// The patterns of a listing for the mode; empty for a mode of neither type.
std::string PatternOf(int16_t mode, FileStatusFilter status) {
  const char* type = mode == kModeNexusFileUtilities ? "nex" : mode == kModeProdConvFileUtilities ? "prd" : nullptr;
  if (type == nullptr) return "";
  const std::string open = std::string("*.") + type + "0.???";
  const std::string closed = std::string("*.") + type + "1.???";
  switch (status) {
    case FileStatusFilter::open: return open;
    case FileStatusFilter::closed: return closed;
    case FileStatusFilter::all: break;
  }
  return open + ";" + closed;
}

bool MatchesAny(const std::string& name, const std::string& patterns) {
  std::size_t start = 0;
  while (start <= patterns.size()) {
    // Without a further semicolon find gives npos, which min cuts to the length. For "a;b" the
    // pieces end at 1 and 3, and start then becomes 4, past the length of 3, which ends the loop.
    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
    const std::string pattern = patterns.substr(start, end - start);
    // FNM_PERIOD keeps a leading "*" from matching hidden files, whose names begin with a dot.
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The regular files of directory whose names match, in byte order; names that do not fit a
// slot of the file-name block are left out. 0, or the errno of the failure.
int ListFiles(const std::string& directory, const std::string& patterns, std::vector<std::string>& names) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return errno;
  // readdir returns null both at the end and on an error, and only errno tells them apart. It is
  // cleared before every call because the checks inside the loop may set it.
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= kFileNameSlot && MatchesAny(name, patterns) && IsRegularFile(JoinPath(directory, name))) {
      names.push_back(name);
    }
    errno = 0;
  }
  // Saved before closedir, which can change errno.
  const int error = errno;
  closedir(dir);
  std::sort(names.begin(), names.end());
  return error;
}

// The chosen items, each left-justified and blank-padded in its slot, one after another.
std::string Block(const std::vector<ListItem>& items, std::size_t slot, int32_t& count) {
  std::string block;
  count = 0;
  for (const ListItem& item : items) {
    if (!item.selected) continue;
    // With a slot of 20, "ACME" is followed by 16 blanks and a longer text is cut at 20. Two
    // chosen companies give a block of 40 characters and a count of 2.
    std::string text = item.text.substr(0, slot);
    text.resize(slot, ' ');
    block += text;
    ++count;
  }
  return block;
}

// True for an empty list as well.
bool AllSelected(const std::vector<ListItem>& items) {
  return std::all_of(items.begin(), items.end(), [](const ListItem& item) { return item.selected; });
}

void SelectAll(std::vector<ListItem>& items, bool selected) {
  for (ListItem& item : items) item.selected = selected;
}

}  // namespace

const UpdateFileCalls* BoundUpdateFileCalls(std::string* why) {
  static ToolkitBinding binding;
  // As long as one export is missing, bound stays false and the lookups are repeated at the next
  // call, on the module already loaded.
  if (binding.bound) return &binding.calls;
  if (!binding.module.loaded() && !binding.module.load("toolkit")) {
    if (why) *why = platform::module_error();
    return nullptr;
  }
  UpdateFileCalls& calls = binding.calls;
  if (!Bind(binding.module, "CREATEBASEUPDATE", calls.CREATEBASEUPDATE) ||
      !Bind(binding.module, "CLOSEUPDATEFILE", calls.CLOSEUPDATEFILE) ||
      !Bind(binding.module, "CREATEUPDATEFILE", calls.CREATEUPDATEFILE) ||
      !Bind(binding.module, "MERGEUPDATEFILES", calls.MERGEUPDATEFILES) ||
      !Bind(binding.module, "CALL_TIOGERR", calls.CALL_TIOGERR)) {
    if (why) *why = platform::module_error();
    return nullptr;
  }
  binding.bound = true;
  return &calls;
}

// Splits a file name into type, status and version. In "ABC.nex0.004" the type is found at 4,
// right after the first dot at 3; the digit at 7 means open, the dot at 8 is required, and the
// version is the "004" that follows. When it returns false, out is untouched.
bool DescribeUpdateFile(const std::string& entry, UpdateFileDescription& out) {
  const std::string name(trim_blanks(entry));
  std::size_t p = name.find("nex");
  const bool nexus = p != std::string::npos;
  if (!nexus) p = name.find("prd");
  if (p == std::string::npos) return false;
  // The type sits right after the name's first dot and before the state digit and a dot.
  if (p + 4 >= name.size() || (name[p + 3] != '0' && name[p + 3] != '1') || name[p + 4] != '.' || p == 0 ||
      name.find('.') != p - 1) {
    return false;
  }
  out.type = nexus ? "Nexus" : "Product Code Conversion";
  out.status = name[p + 3] == '0' ? "Open" : "Closed";
  out.version = name.substr(p + 5, 3);
  return true;
}

FileUtils::FileUtils(ShellState& state) : state_(state) {}

// Calls given here are used as they are: Calls returns them at once and the library is not loaded.
FileUtils::FileUtils(ShellState& state, const UpdateFileCalls& calls) : state_(state), calls_(&calls) {}

// The answer is also kept in the shared state, beside being returned.
int FileUtils::Show(const std::string& text, int16_t style, const std::string& caption) {
  state_.MessageAnswer = platform::message_box(owner_, text, caption, static_cast<unsigned>(style));
  return state_.MessageAnswer;
}

const char* FileUtils::FileType() const { return mode_ == kModeNexusFileUtilities ? "nex" : "prd"; }

const UpdateFileCalls* FileUtils::Calls() {
  if (calls_ != nullptr) return calls_;
  std::string why;
  // A failed binding leaves calls_ null, so the next action tries again.
  calls_ = BoundUpdateFileCalls(&why);
  if (calls_ == nullptr) {
    state_.ErrorMessage = std::string("Error occurred: ") + kCrLf + why;
    state_.MessageStyle = kStyleCritical;
  }
  return calls_;
}

// Uses calls_ without a check, so it may be called only after Calls has returned a table. The
// array has one byte more than the library's text size, for the terminator.
std::string FileUtils::LibraryError() const {
  char text[kLibraryErrorSize + 1] = {};
  calls_->CALL_TIOGERR(text);
  text[kLibraryErrorSize] = '\0';
  return text;
}

Status FileUtils::LoadFileNames(const std::string& patterns, int16_t selector) {
  state_.MessageStyle = kStyleCritical;
  // This beginning is completed only by a failed listing, which appends the system's reason; the
  // other failures replace the whole text.
  state_.ErrorMessage = std::string("Error occurred in function LoadFileNames: ") + kCrLf;
  std::string path;
  if (GetEnvVariable(state_, "qlttax", "QLTIN", path, "QLTTAX.INI") != kSuccess) return kFailure;
  if (!IsDirectory(path)) {
    state_.ErrorMessage = "Path specified for QLTIN, " + path + " does not exist.";
    return kFailure;
  }
  std::vector<std::string> names;
  if (const int error = ListFiles(path, patterns, names); error != 0) {
    state_.ErrorMessage += RuntimeErrorTextFromErrno(error);
    return kFailure;
  }
  // A nonzero selector fills the list for viewing, 0 the list for merging. Either way the first
  // file, if there is one, becomes the current one.
  if (selector != 0) {
    c_.view_files = names;
    c_.view_selected = -1;
    if (!names.empty()) SelectViewFile(0);
  } else {
    c_.merge_files.clear();
    for (const std::string& name : names) c_.merge_files.push_back({name, false});
    c_.current_merge_file = names.empty() ? -1 : 0;
    if (!names.empty()) c_.merge_files[0].selected = true;
  }
  return kSuccess;
}

// Prepares a fresh form for the mode set before and shows it. Title and mode must therefore be put
// first. A failed company list becomes a pending message only with the critical style: for a file
// without master records LoadCompanyIDs has already shown its own box and leaves the information
// style.
void FileUtils::DisplayForm() {
  state_.MessagePending = false;
  // busy_ marks changes made by the code rather than the user; ChooseStatus and ClickCompany skip
  // their follow-up work while it is set.
  busy_ = true;
  c_ = FileUtilsControls{};
  c_.caption = title_;
  busy_ = false;
  if (mode_ == kModeNexusFileUtilities || mode_ == kModeProdConvFileUtilities) {
    c_.nexus_type_enabled = mode_ == kModeNexusFileUtilities;
    c_.prodconv_type_enabled = mode_ == kModeProdConvFileUtilities;
    c_.all_types_enabled = false;
    std::vector<std::string> ids;
    // A list that could not be read is told at the form's activation.
    if (company_source_(state_, ids) != kSuccess && state_.MessageStyle == kStyleCritical) state_.MessagePending = true;
    for (std::string& id : ids) c_.company_ids.push_back({std::move(id), false});
    ChooseAction(UtilityAction::base);
  } else {
    // A mode of neither type still shows the form, but with no company ids and no action chosen.
    title_ = kNoTitle;
  }
  c_.caption = title_;
  if (state_.ShowFileUtilsForm) state_.ShowFileUtilsForm(*this);
}

void FileUtils::Activate() {
  if (state_.MessagePending) Show(state_.ErrorMessage, state_.MessageStyle, kActivationCaption);
}

// Switches the form to an action: records it for Run, resets the selections it works on and shows
// the panels it needs.
void FileUtils::ChooseAction(UtilityAction action) {
  switch (action) {
    case UtilityAction::base:
    case UtilityAction::close:
    case UtilityAction::create:
      busy_ = true;
      // The enum value itself is the state number, and Run casts state_number_ back to the enum,
      // so the values must stay the same on both sides.
      SetState(static_cast<int32_t>(action));
      SelectAll(c_.company_ids, false);
      c_.all_companies = false;
      c_.current_company = c_.company_ids.empty() ? -1 : 0;
      if (!c_.company_ids.empty()) c_.company_ids[0].selected = true;
      busy_ = false;
      // Only the base action passes the preserve option to the library, so only choosing it sets
      // the option back to on.
      if (action == UtilityAction::base) c_.preserve = true;
      c_.base_options_shown = action == UtilityAction::base;
      c_.current_option = ActionCaption(action);
      c_.company_panel_shown = true;
      break;
    case UtilityAction::merge:
      c_.all_files = false;
      SetState(static_cast<int32_t>(action));
      if (LoadFileNames(PatternOf(mode_, FileStatusFilter::open), 0) == kFailure) {
        Show(state_.ErrorMessage, state_.MessageStyle, title_);
        return;
      }
      c_.view_list_shown = false;
      c_.view_data_shown = false;
      c_.file_panel_shown = true;
      c_.company_panel_shown = false;
      c_.base_options_shown = false;
      c_.current_option = ActionCaption(action);
      break;
    case UtilityAction::view:
      SetState(static_cast<int32_t>(action));
      // ChooseStatus fills the list and shows its own error message, so there is no result to
      // check, and the panels below appear even with a failed listing.
      ChooseStatus(FileStatusFilter::all);
      c_.view_list_shown = true;
      c_.view_data_shown = true;
      c_.file_panel_shown = true;
      c_.company_panel_shown = false;
      c_.base_options_shown = false;
      c_.current_option = ActionCaption(action);
      break;
    case UtilityAction::none: break;
  }
}

void FileUtils::ChooseStatus(FileStatusFilter status) {
  c_.status = status;
  if (busy_) return;
  if (mode_ == kModeNexusFileUtilities) c_.nexus_type_chosen = true;
  if (mode_ == kModeProdConvFileUtilities) c_.prodconv_type_chosen = true;
  if (LoadFileNames(PatternOf(mode_, status), 1) == kFailure) Show(state_.ErrorMessage, state_.MessageStyle, title_);
}

void FileUtils::SelectViewFile(int index) {
  // An index outside the list, such as -1 for no selection, is ignored.
  if (index < 0 || index >= static_cast<int>(c_.view_files.size())) return;
  c_.view_selected = index;
  UpdateFileDescription description;
  if (!DescribeUpdateFile(c_.view_files[static_cast<std::size_t>(index)], description)) return;
  c_.file_type = description.type;
  c_.file_status = description.status;
  c_.file_version = description.version;
}

void FileUtils::ClickCompany(int index, bool selected) {
  if (index < 0 || index >= static_cast<int>(c_.company_ids.size())) return;
  c_.company_ids[static_cast<std::size_t>(index)].selected = selected;
  c_.current_company = index;
  if (busy_) return;
  // The box for all companies follows the single items: with three companies it is off while two
  // are selected and goes on with the third.
  c_.all_companies = AllSelected(c_.company_ids);
}

void FileUtils::CheckAllCompanies(bool checked) {
  if (checked) {
    SelectAll(c_.company_ids, true);
  } else if (AllSelected(c_.company_ids)) {
    SelectAll(c_.company_ids, false);
  }
  c_.all_companies = checked;
}

void FileUtils::ClickMergeFile(int index, bool selected) {
  if (index < 0 || index >= static_cast<int>(c_.merge_files.size())) return;
  c_.merge_files[static_cast<std::size_t>(index)].selected = selected;
  c_.current_merge_file = index;
}

// The same rule as in CheckAllCompanies: unchecking leaves a partial selection alone.
void FileUtils::CheckAllFiles(bool checked) {
  if (checked) {
    SelectAll(c_.merge_files, true);
  } else if (AllSelected(c_.merge_files)) {
    SelectAll(c_.merge_files, false);
  }
  c_.all_files = checked;
}

bool FileUtils::Run() {
  switch (static_cast<UtilityAction>(state_number_)) {
    case UtilityAction::base:
    case UtilityAction::close:
    case UtilityAction::create: return RunCompanyAction();
    case UtilityAction::merge: return RunMerge();
    // Viewing has nothing to run, and true keeps RunButton from showing a message.
    default: return true;
  }
}

// Passes the selected companies and the options, each as a one-character string, to the library
// call for the action. False means that ErrorMessage and MessageStyle are set for the caller to
// show.
bool FileUtils::RunCompanyAction() {
  state_.ErrorMessage.clear();
  const std::string type = FileType();
  const std::string overwrite = c_.overwrite_log ? "O" : " ";
  const std::string remove = c_.preserve ? " " : "R";
  int32_t count = 0;
  const std::string block = Block(c_.company_ids, kCompanyIdSlot, count);
  const auto action = static_cast<UtilityAction>(state_number_);
  // The library closes every company's file for a count of 0.
  if (action == UtilityAction::close && count == 0 &&
      Show("Close the current update files of every company?", kStyleYesNoQuestion, title_) != platform::IDYES) {
    // Declining is not a failure, so true is returned and no error appears.
    return true;
  }
  const UpdateFileCalls* calls = Calls();
  // Calls has already set the message and the style.
  if (calls == nullptr) return false;
  uint8_t result = 0;
  switch (action) {
    case UtilityAction::base:
      result = calls->CREATEBASEUPDATE(block.c_str(), count, type.c_str(), overwrite.c_str(), remove.c_str());
      break;
    case UtilityAction::close: result = calls->CLOSEUPDATEFILE(block.c_str(), count, type.c_str(), overwrite.c_str()); break;
    // Run comes here only for base, close and create, so this branch is create.
    default: result = calls->CREATEUPDATEFILE(block.c_str(), count, type.c_str(), overwrite.c_str()); break;
  }
  // The library answers nonzero for success; its error text is fetched only after a zero.
  if (result != 0) return true;
  state_.ErrorMessage = LibraryError();
  state_.MessageStyle = kStyleCritical;
  return false;
}

bool FileUtils::RunMerge() {
  state_.ErrorMessage.clear();
  const std::string type = FileType();
  const std::string overwrite = c_.merge_overwrite ? "O" : " ";
  int32_t count = 0;
  // File names use the 29-character slot. ListFiles leaves out longer names, so none is cut here.
  const std::string block = Block(c_.merge_files, kFileNameSlot, count);
  const UpdateFileCalls* calls = Calls();
  if (calls == nullptr) return false;
  if (calls->MERGEUPDATEFILES(block.c_str(), count, type.c_str(), overwrite.c_str()) != 0) return true;
  state_.ErrorMessage = LibraryError();
  state_.MessageStyle = kStyleCritical;
  return false;
}

void FileUtils::RunButton() {
  platform::BusyMark busy(owner_);
  const bool done = Run();
  // Ends the busy mark before the message box opens, which waits for the user.
  busy.release();
  if (!done) Show(state_.ErrorMessage, state_.MessageStyle, title_);
}

// Drops the shared reference to the object that contains this controller. If it is the last one,
// the controller is destroyed with it, so nothing may touch a member afterwards; the DisplayForm
// handler holds a reference of its own for this reason.
void FileUtils::Unload() { state_.FileUtilsObject = nullptr; }

}  // namespace shell
