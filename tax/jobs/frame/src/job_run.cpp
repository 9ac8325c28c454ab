// The run of a batch job: start, progress lines, boxes and the listing, and the end.
#include "jobs/frame/job_run.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "jobs/frame/job_text.h"
#include "platform/clock.h"
#include "platform/ini.h"
#include "taxdata/progress_line.h"

namespace jobframe {
namespace {

// Carries a job from start() to finish() around three shared things: the box switch, the busy mark
// and the listing. start() settles the switch first, because it decides where show() sends texts
// and, for some setups, whether a listing is opened. finish() closes the listing last, so its
// result covers the completion text too.
constexpr int kClearWidth = 499;
constexpr unsigned kJobBoxStyle = platform::MB_OK;

platform::HWND window_or_desktop(platform::HWND window) {
  return window != nullptr ? window : platform::desktop_window();
}

bool read_message_box_switch(const JobSetup& setup) {
  char setting[129] = {};
  platform::get_private_profile_string(setup.settings_section, "DISPLAYMSGBOX", "", setting, sizeof setting,
                                       setup.settings_file);
  return message_boxes_wanted(setting);
}

std::string_view without_line_end(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

}  // namespace

bool message_boxes_wanted(std::string_view setting) {
  // A missing key reads as an empty setting and keeps the boxes on, as does a lone N; NONE turns
  // them off just like NO.
  if (setting.size() < 2) return true;
  return !(std::toupper(static_cast<unsigned char>(setting[0])) == 'N' &&
           std::toupper(static_cast<unsigned char>(setting[1])) == 'O');
}

JobRun::JobRun(platform::HWND window, const JobSetup& setup) : window_(window_or_desktop(window)), setup_(setup) {}

bool JobRun::start() {
  if (setup_.listing != nullptr && setup_.reads_message_box_switch) boxes_on_ = read_message_box_switch(setup_);
  busy_.emplace(window_);
  if (setup_.listing == nullptr || (setup_.listing_only_without_boxes && boxes_on_)) return true;
  if (listing_.open(setup_.listing)) return true;
  if (boxes_on_) platform::message_box(nullptr, "Cannot open output file.", setup_.listing, platform::MB_ICONEXCLAMATION);
  // Puts the cursor and the capture back at once instead of when the run is destroyed.
  busy_.reset();
  return false;
}

void JobRun::take_time() {
  const platform::LocalTime now = platform::local_time();
  // The precision pads with zeros: month 3, day 7 of 2024 gives 03/07/2024.
  run_date_ = format("%-2.2d/%-2.2d/%-4.4d", now.month, now.day, now.year);
  run_time_ = format("%-2.2d:%-2.2d:%-2.2d", now.hour, now.minute, now.second);
}

void JobRun::paint(int x, int y, std::string_view text) { window_->draw_text(x, y, without_line_end(text)); }

void JobRun::clear_at(int x, int y) { window_->draw_text(x, y, std::string(kClearWidth, ' ')); }

void JobRun::clear_progress() { taxdata::show_progress_line(window_); }

void JobRun::box(std::string_view text) { window_->message_box(text, setup_.title, kJobBoxStyle); }

void JobRun::show(std::string_view text) {
  // With no listing open the text goes to a box even when boxes are off, so it is not lost.
  if (boxes_on_ || !listing_.is_open()) {
    box(text);
    return;
  }
  listing_.write(text);
  // Ends the line only where the text does not do so itself; an empty text adds nothing.
  if (!text.empty() && text.back() != '\n') listing_.write("\n");
}

bool JobRun::finish(std::string_view completion) {
  clear_progress();
  show(completion);
  busy_.reset();
  return listing_.close();
}

}  // namespace jobframe
