// Label jobs: the model and stock tables, the option file, each language's header and end
// commands, and the joined text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "label_fixture.h"
#include "formats/engine/label_job.h"
#include "formats/engine/label_printers.h"

namespace labelengine {
namespace {

TEST(LabelPrinters, FifteenModelsAndTheirPitch) {
  // Together with the loop over refused numbers this pins both sides of the gaps: 10002 is
  // accepted and 10003 refused, 10019 accepted and 10020 refused, 10027 accepted and 10028
  // refused.
  const uint16_t supported[] = {10001, 10002, 10010, 10012, 10013, 10017, 10018, 10019,
                                10021, 10022, 10023, 10024, 10025, 10026, 10027};
  for (uint16_t model : supported) EXPECT_EQ(lbl_is_label_printer(model), 1) << model;
  for (uint16_t model : {3, 9999, 10000, 10003, 10009, 10011, 10014, 10016, 10020, 10028})
    EXPECT_EQ(lbl_is_label_printer(model), 0) << model;
  for (uint16_t model : {10002, 10012, 10019, 10027}) EXPECT_EQ(lbl_model_pitch(model), 65) << model;
  for (uint16_t model : {10001, 10010, 10013, 10023, 10025}) EXPECT_EQ(lbl_model_pitch(model), 50) << model;
  // An unsupported model has the pitch 0, so a caller that divides by the pitch has to check the
  // model first.
  EXPECT_EQ(lbl_model_pitch(10020), 0);
}

TEST(LabelPrinters, StockSizes) {
  // Starts at -1, which is no stock's size, so that the loop below can tell an output left alone
  // from one set to 0.
  int16_t width = -1, length = -1;
  EXPECT_EQ(lbl_stock_size(19, &width, &length), 1);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(length, 600);
  EXPECT_EQ(lbl_stock_size(23, &width, &length), 1);
  EXPECT_EQ(width, 600);
  EXPECT_EQ(length, 850);
  // An unknown stock returns 0 and must leave both outputs as they were. The values are reset on
  // each turn so that one stock cannot hide a write made by another.
  for (int16_t stock : {0, 7, 15, 24, 1000, 9004}) {
    width = length = -1;
    EXPECT_EQ(lbl_stock_size(stock, &width, &length), 0) << stock;
    EXPECT_EQ(width, -1);
    EXPECT_EQ(length, -1);
  }
}

class LabelJobTest : public LabelTest {};

TEST_F(LabelJobTest, UnsupportedModelLeavesNothing) {
  // The pointer is compared but not followed. It shows that lbl_open stores a job just when it
  // succeeds, so a caller's pointer survives a refusal.
  LabelJob* job = reinterpret_cast<LabelJob*>(this);  // any value the engine must not touch
  LabelJob* const before = job;
  char error[kLabelErrorSize] = "";
  EXPECT_EQ(lbl_open(&job, error, 10020, 400, 600, 1, nullptr), 0);
  EXPECT_STREQ(error, "Printer model (10020) not supported");
  EXPECT_EQ(job, before);
  // 40000 does not fit in 16 signed bits: 40000 - 65536 = -25536.
  EXPECT_EQ(lbl_open(&job, error, 40000, 400, 600, 1, nullptr), 0);
  EXPECT_STREQ(error, "Printer model (-25536) not supported");  // the model prints as 16 signed bits
}

TEST_F(LabelJobTest, WidthLimits) {
  // Widths are hundredths of an inch, so 410 is the 4.1 inches of the message, and the limit
  // itself still opens. Model 10025 has a row at 450 that opens, since it shortens the width
  // instead of refusing it.
  struct Case {
    uint16_t model;
    int16_t width;
    const char* error;  // null: the job opens
  } cases[] = {
      {10013, 411, "Label width may not exceed 4.1 inches"},
      {10013, 410, nullptr},
      {10012, 501, "Label width may not exceed 5 inches"},
      {10024, 501, "Label width may not exceed 5 inches"},
      {10024, 500, nullptr},
      {10027, 401, "Label width may not exceed 4 inches"},
      {10027, 400, nullptr},
      {10025, 450, nullptr},
  };
  for (const Case& c : cases) {
    LabelJob* job = nullptr;
    char error[kLabelErrorSize] = "";
    // The result, the message and the pointer must agree: a refused job gives 0, a text and a null
    // pointer, an opened one gives 1, an empty text and a job. The job is freed here because it
    // does not belong to the fixture.
    EXPECT_EQ(lbl_open(&job, error, c.model, c.width, 600, 1, nullptr), c.error == nullptr ? 1 : 0) << c.model;
    EXPECT_STREQ(error, c.error != nullptr ? c.error : "") << c.model;
    EXPECT_EQ(job == nullptr, c.error != nullptr);
    lbl_free(job);
  }
}

// Each language's header, end commands and joined text, with the option file's settings.
TEST_F(LabelJobTest, HeadersAndEndsByLanguage) {
  // DPL writes speeds as letters in half steps from A = 1, so 1.5 is B and 6 is K on 10023, while
  // 10001 stops at G = 4. Slew 0.5 is raised to A and 20 is cut to S = 10. Darkness 10 becomes
  // H20, two per step, and 11 falls back to H10. In ZPL a speed that is not set is written as 5
  // beside one that is, and 6.5 loses its fraction. A quantity of 1 or less adds no command in DPL
  // and ZPL but is written as 1 in the other languages.
  struct Case {
    uint16_t model;
    int16_t width, length;
    // Speeds, darkness and quantity start at 0, which stands for not set, so a null here gives the
    // shortest header of the language.
    const char* options;  // DENSEMRK.INI's text, or null for no file
    // SBPL shifts the label by the unused width: (410 - 400) x 2.032 gives H020 on 10013 and (500
    // - 400) x 3 gives H300 on 10012. EXCL writes the length at two dots per hundredth less 5
    // percent: 600 gives 1140 and 650 gives 1235. MPCL darkness d becomes 60 x d - 450, so 1 gives
    // -390 and 12, limited to 10, gives 150; 0 and -2 give 0. Its format packet names the length
    // before the width. ESC and "A" are separate literals because A is a hex digit.
    const char* text;     // the whole label of an open and a close
  } cases[] = {
      {10001, 400, 600, nullptr, "\x02L\rW\rD11\rE\r"},
      {10001, 400, 600, "PRINT_SPEED=6\r\n", "\x02L\rW\rD11\rPG\rE\r"},
      {10001, 400, 600, "PRINT_SPEED=1\r\n", "\x02L\rW\rD11\rPA\rE\r"},
      {10001, 400, 600, "PRINT_SPEED=1.5\r\n", "\x02L\rW\rD11\rPB\rE\r"},
      {10023, 400, 600, "PRINT_SPEED=6\r\nSLEW_SPEED=20\r\n", "\x02L\rW\rD11\rPK\rSS\rE\r"},
      {10002, 400, 600, "SLEW_SPEED=0.5\r\n", "\x02L\rW\rD11\rSA\rE\r"},
      {10017, 400, 600, "DARKNESS=11\r\n", "\x02L\rW\rD11\rH10\rE\r"},
      {10017, 400, 600, "DARKNESS=10\r\n", "\x02L\rW\rD11\rH20\rE\r"},
      {10019, 400, 600, "DARKNESS=1\r\nQUANTITY=1\r\n", "\x02L\rW\rD11\rH02\rE\r"},
      {10019, 400, 600, "QUANTITY=3\r\n", "\x02L\rW\rD11\rQ0003\rE\r"},
      {10010, 400, 600, nullptr, "^XA\r^XZ\r"},
      {10018, 400, 600, "PRINT_SPEED=4\r\nQUANTITY=1\r\n", "^XA\r^PR4,5\r^XZ\r"},
      {10021, 400, 600, "SLEW_SPEED=6.5\r\nQUANTITY=2\r\n", "^XA\r^PR5,6\r^PQ2\r^XZ\r"},
      {10013, 410, 600, nullptr, "\x1b" "A\r\x1b" "A3H000V001\r\x1bQ1\r\x1bZ\r"},
      {10013, 400, 600, "QUANTITY=0\r\n", "\x1b" "A\r\x1b" "A3H020V001\r\x1bQ1\r\x1bZ\r"},
      {10012, 400, 600, "QUANTITY=4\r\n", "\x1b" "A\r\x1b" "A3H300V001\r\x1bQ4\r\x1bZ\r"},
      {10024, 400, 600, "DARKNESS=5\r\nPRINT_SPEED=3\r\n", "\x1b" "A\r\x1bQ1\r\x1bZ\r"},
      {10025, 400, 600, nullptr, "! 0 100 1140 1\rP 200\rEND\r"},
      {10025, 450, 650, "QUANTITY=2\r\n", "! 0 100 1235 2\rP 200\rEND\r"},
      {10027, 400, 600, "DARKNESS=12\r\n", "{I,C,150,36,0,0 |}\r{F,1,A,R,E,600,400 |\r}\r{B,1,N,1 |\r}\r"},
      {10027, 400, 600, "PRINT_SPEED=3\r\nQUANTITY=3\r\n",
       "{I,C,0,36,40,0 |}\r{F,1,A,R,E,600,400 |\r}\r{B,1,N,3 |\r}\r"},
      {10027, 300, 200, "PRINT_SPEED=4.01\r\nDARKNESS=1\r\n",
       "{I,C,-390,36,60,0 |}\r{F,1,A,R,E,200,300 |\r}\r{B,1,N,1 |\r}\r"},
      {10027, 400, 600, "PRINT_SPEED=2.01\r\nDARKNESS=-2\r\n",
       "{I,C,0,36,25,0 |}\r{F,1,A,R,E,600,400 |\r}\r{B,1,N,1 |\r}\r"},
  };
  for (const Case& c : cases) {
    const char* options = nullptr;
    // The file has to be in place before open, which reads it while it writes the header.
    if (c.options != nullptr) {
      write_file("DENSEMRK.INI", c.options);
      options = "DENSEMRK.INI";
    }
    LabelJob* job = open(c.model, c.width, c.length, options);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(lbl_close(job, error_), 1);
    EXPECT_EQ(std::string(lbl_take_text(job)), c.text) << c.model << " " << (c.options ? c.options : "");
    // Removed after each row so that no settings are left for the next one.
    std::remove((dir_ + "/DENSEMRK.INI").c_str());
  }
}

TEST_F(LabelJobTest, ExclCutsTheWidthAndMpclLimitsTheDarkness) {
  // The cut width matters later, because EXCL positions are measured from the right edge.
  EXPECT_EQ(open(10025, 450)->width, 400);
  write_file("EXPTHERM.INI", "DARKNESS=12\r\n");
  EXPECT_EQ(open(10027, 400, 600, "EXPTHERM.INI")->darkness, 10);
}

TEST_F(LabelJobTest, MpclBatchPacketFollowsTheFormatPacket) {
  LabelJob* job = open(10027);
  lbl_raw(job, "T,1 |\r");
  // Written straight into the trailer, as a field's data would be. Closing ends both packets, and
  // taking the text puts the trailer behind the body and empties it.
  job->text[kTrailer] += "1,\"A\" |\r";
  lbl_close(job, error_);
  EXPECT_EQ(std::string(lbl_take_text(job)),
            "{I,C,0,36,0,0 |}\r{F,1,A,R,E,600,400 |\rT,1 |\r}\r{B,1,N,1 |\r1,\"A\" |\r}\r");
  EXPECT_EQ(trailer(), "");
}

TEST_F(LabelJobTest, TrailerOfSpacesIsNotJoined) {
  LabelJob* job = open(10010);
  // Replaces the trailer with blanks alone. The job is not closed, so the header is the whole
  // label and a joined trailer would show at once.
  job->text[kTrailer] = "   ";
  EXPECT_STREQ(lbl_take_text(job), "^XA\r");
}

TEST_F(LabelJobTest, RawTextGoesToTheBodyUnchanged) {
  LabelJob* job = open(10010);
  // Raw text is for commands, so ^ and ~ pass through here although the text primitives turn them
  // into blanks.
  EXPECT_EQ(lbl_raw(job, "^FO10,10^FDraw~^FS\r"), 1);
  EXPECT_EQ(body(), "^XA\r^FO10,10^FDraw~^FS\r");
}

TEST_F(LabelJobTest, LongLabelsGrowTheBody) {
  LabelJob* job = open(10010);
  std::string expected = "^XA\r";
  // Each command is 25 characters, so the body reaches 4 + 500 x 25 = 12504 characters.
  for (int i = 0; i < 500; ++i) {
    lbl_raw(job, "^FO10,10^FD0123456789^FS\r");
    expected += "^FO10,10^FD0123456789^FS\r";
  }
  EXPECT_EQ(body(), expected);
}

// Speeds are kept in hundredths and rounded: 4 is 400, 2.125 is 213 and 1.004 is 100. Darkness and
// quantity are whole numbers, and a negative quantity is kept as read.
struct OptionCase {
  std::string file;
  int16_t print_speed, slew_speed, darkness, quantity;
};

class OptionFileTest : public LabelTest, public ::testing::WithParamInterface<OptionCase> {};

// Names match the leading characters of the keys in order, ignoring case, blanks included.
TEST_P(OptionFileTest, Reads) {
  const OptionCase& c = GetParam();
  write_file("EXPTHERM.INI", c.file);
  LabelJob* job = open(10010, 400, 600, "EXPTHERM.INI");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->print_speed, c.print_speed);
  EXPECT_EQ(job->slew_speed, c.slew_speed);
  EXPECT_EQ(job->darkness, c.darkness);
  EXPECT_EQ(job->quantity, c.quantity);
}

// A line of 100 characters is skipped and reading goes on; one of 101 ends the reading, so
// settings before it count and those after it do not.
const std::string kHundred = "NOTE" + std::string(96, '.');  // a line of exactly 100 characters

// An empty name is the start of the first key, so "=4" sets the print speed, and "S" reaches
// SLEW_SPEED because PRINT_SPEED does not begin with it. "PRINT_SPEEDS" is longer than its key and
// "PRINT_SPEED " has a blank the key lacks, so neither matches. A number ends at the first
// character that does not fit (" 7x" is 7), text without a number gives 0, the last of two equal
// keys wins, and a lone CR or LF ends a line.
INSTANTIATE_TEST_SUITE_P(
    LabelJob, OptionFileTest,
    ::testing::Values(
        OptionCase{"print_speed=4\r\n", 400, 0, 0, 0},
        OptionCase{"PRINT=4\r\n", 400, 0, 0, 0},
        OptionCase{"=4\r\n", 400, 0, 0, 0},
        OptionCase{"PRINT_SPEED =4\r\n", 0, 0, 0, 0},
        OptionCase{"darkness = 5\r\n", 0, 0, 0, 0},
        OptionCase{"DARK=3\r\nQ=2\r\nS=2.125\r\n", 0, 213, 3, 2},
        OptionCase{"PRINT_SPEEDS=4\r\n", 0, 0, 0, 0},
        OptionCase{"[DENSEMRK]\r\nN_OF_N=no\r\nDARKNESS= 7x\r\nQUANTITY=-2\r\n", 0, 0, 7, -2},
        OptionCase{"DARKNESS=5\r\nDARKNESS=6\r\n", 0, 0, 6, 0},
        OptionCase{"DARKNESS=5\nQUANTITY=2\rSLEW_SPEED=1.004", 0, 100, 5, 2},
        OptionCase{"DARKNESS=abc\r\nPRINT_SPEED=\r\n", 0, 0, 0, 0},
        OptionCase{"QUANTITY=2\r\n" + std::string(101, 'x') + "\r\nDARKNESS=5\r\n", 0, 0, 0, 2},
        OptionCase{kHundred + "\r\nDARKNESS=5\r\n", 0, 0, 5, 0},
        OptionCase{"DARKNESS=5\r\n" + std::string(101, 'x'), 0, 0, 5, 0}));

TEST_F(LabelJobTest, MissingOptionFileLeavesTheDefaults) {
  // A missing file is no error: the job opens and the header has no speed, darkness or quantity
  // commands.
  LabelJob* job = open(10001, 400, 600, "NOSUCH.INI");
  EXPECT_EQ(job->print_speed, 0);
  EXPECT_EQ(job->quantity, 0);
  EXPECT_EQ(body(), "\x02L\rW\rD11\r");
}

// The module names the file; it is found in the working directory at every open.
TEST_F(LabelJobTest, OptionFileIsReadAtEveryOpen) {
  write_file("DENSEMRK.INI", "QUANTITY=2\r\n");
  EXPECT_EQ(open(10010, 400, 600, "DENSEMRK.INI")->quantity, 2);
  // The second write replaces the file, so a value remembered from the first open would show as 2.
  write_file("DENSEMRK.INI", "QUANTITY=5\r\n");
  EXPECT_EQ(open(10010, 400, 600, "DENSEMRK.INI")->quantity, 5);
}

}  // namespace
}  // namespace labelengine
