// The batch job frame, driven by a small job that keeps a listing: the message-box switch, the
// listing that cannot be opened, the end order, pages, the card reader, progress lines and the
// library's one-job rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "job_test_env.h"
#include "jobs/frame/input_file.h"
#include "jobs/frame/job_library.h"
#include "jobs/frame/job_run.h"
#include "jobs/frame/job_text.h"
#include "jobs/frame/listing.h"
#include "taxdata/io_error.h"

namespace jobtests {
namespace {

using platform::RecordingWindow;
using Event = RecordingWindow::Event;

constexpr jobframe::JobSetup kTestJob{"TEST01 - Frame Information", "test01.out"};

// Starts, paints its start line, reads its card, writes a line into its listing, closes the card
// and finishes with its completion text.
std::uint32_t run_test_job(platform::HWND window) {
  jobframe::JobRun run(window, kTestJob);
  if (!run.start()) return 0;
  run.take_time();
  run.paint(160, 80, jobframe::format("%8s TEST01 Started\n", run.run_time().c_str()));
  jobframe::InputFile card("parm001", "test01");
  std::string line;
  if (!card.open() || !jobframe::read_card(card, 20, line)) {
    run.show(taxdata::taxio_error_text());
    (void)run.finish("TEST01 Stopped\n");  // already reporting the card's failure
    return 0;
  }
  run.listing().write("card " + line + "\n");
  card.close();
  return run.finish("TEST01 Completed\n") ? 1 : 0;
}

class Frame : public JobTest {
 protected:
  std::string listing() { return read_file(work_dir() / "test01.out"); }
};

TEST_F(Frame, DisplayMsgBoxNoSwitchesBoxesOffByItsFirstTwoLetters) {
  struct Case {
    const char* setting;  // null: no key
    bool boxes;
  };
  const Case cases[] = {{"no", false}, {"No", false}, {"NONE", false}, {"nO thanks", false},
                        {"N", true},   {"", true},    {"YES", true},   {nullptr, true}};
  put("parm001", "CARD\n");
  for (const Case& c : cases) {
    write_ini(c.setting != nullptr ? std::string("DISPLAYMSGBOX=") + c.setting + "\n" : "");
    RecordingWindow window;
    EXPECT_EQ(run_test_job(&window), 1u);
    const std::vector<RecordingWindow::Box> boxes = window.boxes();
    const std::string text = listing();
    if (c.boxes) {
      ASSERT_EQ(boxes.size(), 1u) << c.setting;
      EXPECT_EQ(boxes[0].text, "TEST01 Completed\n");
      EXPECT_EQ(boxes[0].caption, "TEST01 - Frame Information");
      EXPECT_EQ(boxes[0].style, platform::MB_OK);
      EXPECT_EQ(text, "card CARD                \n");
    } else {
      EXPECT_TRUE(boxes.empty()) << c.setting;
      EXPECT_EQ(text, "card CARD                \nTEST01 Completed\n");
    }
  }
}

// The end: files closed, progress cleared, completion shown, cursor back, listing closed.
TEST_F(Frame, EndsInTheFramesOrder) {
  put("parm001", "CARD\n");
  EXPECT_EQ(run_test_job(&window_), 1u);
  EXPECT_EQ(window_.events(), (std::vector<Event>{Event::busy, Event::text, Event::text, Event::text, Event::text,
                                                  Event::box, Event::not_busy}));
  const auto texts = window_.texts();
  EXPECT_EQ(texts[0].text, "07:08:09 TEST01 Started");  // without its line end
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(texts[i].x, 100);
    EXPECT_EQ(texts[i].y, static_cast<int>(40 + 40 * i));
    EXPECT_EQ(texts[i].text, std::string(499, ' '));
  }
  EXPECT_FALSE(window_.busy());
}

// With boxes off, a job that fails before any record still leaves its failure in the listing.
TEST_F(Frame, AFailureBeforeAnyRecordLandsInTheListing) {
  write_ini("DISPLAYMSGBOX=NO\n");
  EXPECT_EQ(run_test_job(&window_), 0u);
  const std::string text = listing();
  EXPECT_NE(text.find("when Opening file " + (root_ / "in" / "parm001").string() + " - Possibly missing file"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - 15), "TEST01 Stopped\n");
  EXPECT_TRUE(window_.boxes().empty());
}

// A listing that cannot be opened: result 0, the cursor put back, the ownerless box only with
// boxes on, and nothing else touched.
TEST_F(Frame, AListingThatCannotBeOpenedStopsTheJob) {
  std::filesystem::create_directory(work_dir() / "test01.out");  // not writable, whoever runs the test
  put("parm001", "CARD\n");
  for (const bool boxes : {true, false}) {
    write_ini(boxes ? "" : "DISPLAYMSGBOX=No\n");
    RecordingWindow window, desktop;
    const platform::HWND before = platform::set_desktop_window(&desktop);
    EXPECT_EQ(run_test_job(&window), 0u);
    platform::set_desktop_window(before);
    EXPECT_EQ(window.events(), (std::vector<Event>{Event::busy, Event::not_busy}));
    if (boxes) {
      ASSERT_EQ(desktop.boxes().size(), 1u);
      EXPECT_EQ(desktop.boxes()[0].text, "Cannot open output file.");
      EXPECT_EQ(desktop.boxes()[0].caption, "test01.out");
      EXPECT_EQ(desktop.boxes()[0].style, platform::MB_ICONEXCLAMATION);
    } else {
      EXPECT_TRUE(desktop.boxes().empty());
    }
  }
}

// A null handle runs on the desktop window.
TEST_F(Frame, ANullWindowIsTheDesktopWindow) {
  put("parm001", "CARD\n");
  const platform::HWND before = platform::set_desktop_window(&window_);
  EXPECT_EQ(run_test_job(nullptr), 1u);
  platform::set_desktop_window(before);
  EXPECT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.text_at(160, 80), "07:08:09 TEST01 Started");
}

TEST_F(Frame, RunDateAndTimeFromTheClock) {
  jobframe::JobRun run(&window_, kTestJob);
  run.take_time();
  EXPECT_EQ(run.run_date(), "03/05/2024");
  EXPECT_EQ(run.run_time(), "07:08:09");
  setenv("FIXED_LOCAL_TIME", "1999-12-31 23:59:58", 1);
  run.take_time();
  EXPECT_EQ(run.run_date(), "12/31/1999");
  EXPECT_EQ(run.run_time(), "23:59:58");
}

TEST_F(Frame, ProgressLinesAndTheirClearing) {
  jobframe::JobRun run(&window_, kTestJob);
  run.paint(185, 120, "07:08:09 1000 records processed\n");
  run.paint(185, 160, "no line end");
  run.clear_at(185, 120);
  EXPECT_EQ(window_.texts()[0].text, "07:08:09 1000 records processed");
  EXPECT_EQ(window_.texts()[1].text, "no line end");
  EXPECT_EQ(window_.text_at(185, 120), std::string(499, ' '));
}

TEST_F(Frame, CardReaderCutsPadsAndRefusesAnEmptyCard) {
  struct Case {
    const char* bytes;
    bool read;
    const char* line;
  };
  const Case cases[] = {
      {"TAX006ALL\r\nnext\n", true, "TAX006ALL "},
      {"TAX006\n", true, "TAX006    "},
      {"TAX006ALLRXXXXXXXXXXXX\n", true, "TAX006ALLR"},
      {"TAX006\rstray", true, "TAX006    "},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    put("parm006", c.bytes);
    taxdata::taxio_last_error().clear();
    jobframe::InputFile card("parm006", "test");
    ASSERT_TRUE(card.open());
    std::string line;
    EXPECT_EQ(jobframe::read_card(card, 10, line), c.read) << c.bytes;
    if (c.read) {
      EXPECT_EQ(line, c.line);
    } else {
      EXPECT_EQ(taxdata::taxio_last_error().kind(), taxdata::io_kind::data);
      EXPECT_EQ(taxdata::taxio_last_error().operation(), taxdata::IoOp::reading);
      EXPECT_EQ(taxdata::taxio_last_error().detail(), taxdata::data_detail::record_length);
    }
  }
}

// What lies beyond a record's width goes with its line; the next read starts at the next line.
TEST_F(Frame, InputLinesLongerThanTheRecordDropTheirRest) {
  put("prodseq", std::string(150, 'A') + "\n" + "B\n");
  jobframe::InputFile input("prodseq", "test");
  ASSERT_TRUE(input.open());
  std::string line;
  ASSERT_TRUE(input.read(line, 121));
  EXPECT_EQ(line, std::string(121, 'A'));
  ASSERT_TRUE(input.read(line, 121));
  EXPECT_EQ(line, "B" + std::string(120, ' '));
  EXPECT_FALSE(input.read(line, 121));
  EXPECT_FALSE(input.read_failed());
}

// Lines of every length up to past the width, ended by LF, CR LF or a stray CR before the LF,
// read across the reader's blocks, one of them with its CR LF split between two blocks.
TEST_F(Frame, InputLinesReadAcrossBlocksAsOneByOne) {
  const std::size_t width = 121;
  std::vector<std::string> texts = {std::string(4095, 'S')};  // its CR LF falls across a block's end
  std::string bytes = texts[0] + "\r\n";
  for (int n = 0; n < 400; ++n) {
    std::string text;
    for (int i = 0; i < n % 160; ++i) text += static_cast<char>('a' + (n + i) % 26);
    texts.push_back(text);
    bytes += text;
    bytes += n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\n" : "\rcut\n";
  }
  put("prodseq", bytes);
  jobframe::InputFile input("prodseq", "test");
  ASSERT_TRUE(input.open());
  std::string line;
  for (const std::string& text : texts) {
    const std::string kept = text.substr(0, width);
    ASSERT_TRUE(input.read(line, width)) << text.size();
    EXPECT_EQ(line, kept + std::string(width - kept.size(), ' ')) << text.size();
    EXPECT_EQ(input.line_length(), kept.size());
  }
  EXPECT_FALSE(input.read(line, width));
  EXPECT_FALSE(input.read_failed());
}

// Pages of a listing: the header's lines count, a line that does not fit starts a page with a
// form feed, and the first page has one only when the job asks.
TEST_F(Frame, PagerBreaksPagesByCountedLines) {
  struct Case {
    int page_lines;
    int header_lines;
    bool form_feed_first;
    int lines;
    std::vector<int> body_lines;  // per page
  };
  const Case cases[] = {
      {54, 5, false, 120, {49, 49, 22}},
      {54, 7, true, 47, {47}},
      {47, 6, false, 41, {41}},
      {47, 6, false, 42, {41, 1}},
  };
  for (const Case& c : cases) {
    {
      jobframe::Listing listing;
      ASSERT_TRUE(listing.open("pages.out"));
      jobframe::Pager pager(listing, {c.page_lines, c.form_feed_first}, [&](jobframe::Listing& l, int page) {
        for (int i = 0; i < c.header_lines; ++i) l.write("HEADER " + std::to_string(page) + "\n");
        return c.header_lines;
      });
      for (int i = 0; i < c.lines; ++i) pager.line("line");
      ASSERT_TRUE(listing.close());
      EXPECT_FALSE(listing.write("after the close"));
    }
    const std::string text = read_file(work_dir() / "pages.out");
    std::vector<std::string> pages;
    std::size_t from = 0;
    while (true) {
      const std::size_t ff = text.find('\f', from);
      pages.push_back(text.substr(from, ff - from));
      if (ff == std::string::npos) break;
      from = ff + 1;
    }
    if (c.form_feed_first) {
      EXPECT_EQ(pages.front(), "");
      pages.erase(pages.begin());
    }
    ASSERT_EQ(pages.size(), c.body_lines.size()) << c.page_lines << " " << c.lines;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      std::size_t body = 0, header = 0;
      for (std::size_t at = 0; (at = pages[p].find("line\n", at)) != std::string::npos; at += 5) ++body;
      for (std::size_t at = 0; (at = pages[p].find("HEADER " + std::to_string(p + 1) + "\n", at)) != std::string::npos; ++at)
        ++header;
      EXPECT_EQ(static_cast<int>(body), c.body_lines[p]) << "page " << p + 1;
      EXPECT_EQ(static_cast<int>(header), c.header_lines);
      EXPECT_EQ(pages[p].find('\r'), std::string::npos);
    }
  }
}

// One job at a time per library; a job that throws gives 0.
TEST(JobLibrary, OneJobAtATimeAndNoExceptionOut) {
  std::promise<void> started, release;
  std::thread job([&] {
    jobframe::run_job([&]() -> std::uint32_t {
      started.set_value();
      release.get_future().wait();
      return 1;
    });
  });
  started.get_future().wait();
  EXPECT_FALSE(jobframe::job_library_lock().try_lock());
  release.set_value();
  job.join();
  ASSERT_TRUE(jobframe::job_library_lock().try_lock());
  jobframe::job_library_lock().unlock();

  EXPECT_EQ(jobframe::run_job([]() -> std::uint32_t { throw std::bad_alloc(); }), 0u);
}

}  // namespace
}  // namespace jobtests
