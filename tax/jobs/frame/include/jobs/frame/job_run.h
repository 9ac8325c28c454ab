// One run of a batch job: what the frame keeps from the job's start to its end, and the services
// every job uses.
//
// A run belongs to the export that made it; nothing of it outlives the call. Its parts:
// - the caller's window (a null handle runs on the desktop window, the console unless one was
//   set), which owns every box and takes every progress line;
// - the busy mark (wait cursor and capture) from start() until end_busy() or the run's end;
// - the message-box switch of key DISPLAYMSGBOX, read by the load jobs that keep a listing (the
//   reports always show their boxes);
// - the listing, opened by start() for jobs that keep one;
// - the run date and time, taken when the job asks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "jobs/frame/listing.h"
#include "platform/window.h"

namespace jobframe {

struct JobSetup {
  const char* title;     // caption of every box
  const char* listing;   // listing file name in the current directory, or null for none
  bool reads_message_box_switch = true;  // jobs with a listing: DISPLAYMSGBOX may turn boxes off
  // Where the switch is read: the zip jobs keep it in their own INI file.
  const char* settings_file = "QLTTAX.INI";
  const char* settings_section = "QLTTAX";
  // The listing only takes the texts of the boxes switched off, and is opened only then.
  bool listing_only_without_boxes = false;
};

class JobRun {
 public:
  JobRun(platform::HWND window, const JobSetup& setup);
  JobRun(const JobRun&) = delete;
  JobRun& operator=(const JobRun&) = delete;

  // The start common to every job: the message-box switch (jobs with a listing that read it), the
  // busy mark, the listing. False when the listing cannot be opened (after the ownerless box
  // "Cannot open output file." when the switch is on); the job then returns 0.
  [[nodiscard]] bool start();

  // Takes the run date ("MM/DD/YYYY") and time ("HH:MM:SS") from the clock.
  void take_time();
  const std::string& run_date() const { return run_date_; }
  const std::string& run_time() const { return run_time_; }

  // Draws a progress text at (x, y) without its trailing line end.
  void paint(int x, int y, std::string_view text);
  // Blanks the line at (x, y), as before a text that replaces it.
  void clear_at(int x, int y);
  // Blanks the whole progress area.
  void clear_progress();

  // A box owned by the caller's window, captioned with the job's title, plain OK.
  void box(std::string_view text);
  // The text to a box, or into the listing when the switch is off.
  void show(std::string_view text);
  bool boxes_shown() const { return boxes_on_; }

  Listing& listing() { return listing_; }

  // The end of a job with a listing, after it closed its files: clears the progress area, shows
  // the completion text, puts the cursor and the capture back, closes the listing. False when
  // the listing could not be written completely.
  [[nodiscard]] bool finish(std::string_view completion);
  // Puts the cursor and the capture back (the run's end does it too).
  void end_busy() { busy_.reset(); }

 private:
  platform::HWND window_;
  JobSetup setup_;
  bool boxes_on_ = true;
  // Declared after the listing, so that a run cut short puts the cursor back before the
  // listing closes, as the normal end does.
  Listing listing_;
  std::optional<platform::BusyMark> busy_;
  std::string run_date_;
  std::string run_time_;
};

// False for a setting that switches boxes off: "NO" in its first two characters, in any case
// (DISPLAYMSGBOX, DISPLAY_REASON).
bool message_boxes_wanted(std::string_view setting);

}  // namespace jobframe
