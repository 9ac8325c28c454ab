// The program's help: TOOLKITEXE's "tkthelp.hlp" opened by an outside viewer. The viewer is the
// program named by $TOOLKIT_HELP_VIEWER (xdg-open when unset), started detached with the help
// file as its one argument and no shell in between; it reports a missing help file itself.
//
// A form's topic (F1) goes to the viewer named by $TOOLKIT_HELP_TOPIC_VIEWER, which takes the
// help file and the topic number as its two arguments; without one, F1 opens the help file as
// the Help button does.
#pragma once

#include <string>
#include <vector>

#include "shell/shell_state.h"

namespace shell {

inline constexpr const char* kHelpViewerVariable = "TOOLKIT_HELP_VIEWER";
inline constexpr const char* kHelpTopicViewerVariable = "TOOLKIT_HELP_TOPIC_VIEWER";
inline constexpr const char* kDefaultHelpViewer = "xdg-open";
inline constexpr const char* kHelpFileName = "tkthelp.hlp";

// The viewer program the setting names.
std::string HelpViewer();

// Starts program with its arguments in a process of its own that nobody waits for. The program is
// looked up on PATH unless it holds a slash. 0 when it started, else the errno of the failure.
int StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// The whole reaction of every Help button and Help Topics item. Failures are shown in a critical
// box titled "Help" owned by the main window, whose answer lands in MessageAnswer.
void ShowHelpTopics(ShellState& state);
// F1 on a form whose help topic is topic.
void ShowHelpTopic(ShellState& state, int topic);

}  // namespace shell
