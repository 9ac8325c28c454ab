// What the job forms say the same way around a run: a missing input file, a working directory
// that cannot be made, a library that cannot be called, the toolkit library's I/O error text and
// what became of the listing.
#pragma once

#include <string>

#include "masters/job_kit/form_boxes.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

// The toolkit library has recorded no error: its text begins "No I/O Error", in any case.
bool NoIoError(const std::string& text);

// The file name part of a path.
std::string FileNamePart(const std::string& path);

// "ERROR: <number> <description>", with "Probably missing toolkit.dll" for error 53 and more on a
// line of its own, into ErrorMessage with MessageStyle 16; kFailure.
shell::Status RuntimeError(shell::ShellState& state, int number, const std::string& more = "");

// "Unable to open required input file:" and the path on a line of its own.
std::string RequiredInputMissing(const std::string& path);
// Whether the required input file name is in directory; if not, that message in ErrorMessage.
bool RequiredInputThere(shell::ShellState& state, const std::string& directory, const char* name);

// The run's working directory could not be made in output_dir (errno error): the message into
// ErrorMessage with MessageStyle 16; kFailure.
shell::Status WorkingDirectoryFailed(shell::ShellState& state, const std::string& output_dir, int error);

// The old working directory could not be entered again after a job (errno error): the message
// into ErrorMessage with MessageStyle 16; kFailure.
shell::Status WorkingDirectoryNotLeft(shell::ShellState& state, const std::string& previous_dir, int error);

// The job's library cannot be called: "ERROR:  53 File not found" and why on a line of its own,
// into ErrorMessage with MessageStyle 16; kFailure.
shell::Status JobLibraryNotFound(shell::ShellState& state, const std::string& why);

// What follows the listing's name in most success messages.
inline constexpr const char* kListingGenerated = " has been generated and is located in ";

// The success message, "Report file <name><generated><output_dir>", shown and not left behind.
void AnnounceListing(shell::ShellState& state, const FormBoxes& boxes, const std::string& title,
                     const std::string& listing_path, const char* generated, const std::string& output_dir);

// Every numbered name of prefix is taken in output_dir: says so, and where the listing stays, in
// an exclamation box with the form's title; the message is not left behind.
void ShowListingLeft(shell::ShellState& state, const FormBoxes& boxes, const std::string& title, const char* prefix,
                     const std::string& output_dir, const std::string& listing);

// The listing could not be given its numbered name (errno error): "Error renaming file
// <listing>." and the reason, in ErrorMessage and an exclamation box with the program's title.
void ShowRenameFailed(shell::ShellState& state, const FormBoxes& boxes, const std::string& listing, int error);

}  // namespace job_kit
