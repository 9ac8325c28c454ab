// One whole label per language, written by hand from the command formats: the header with the
// option file's settings, a text, a black box, a Code 39 symbol, a line, a box and the end, with
// the trailer joined after the body.
#include <gtest/gtest.h>

#include <string>

#include "label_fixture.h"
#include "formats/engine/label_primitives.h"

namespace labelengine {
namespace {

// options is the full content of the option file for that model, and label is the exact text
// expected after closing, separators included.
struct Golden {
  uint16_t model;
  const char* options;
  std::string label;
};

// Kept apart from the text because a hex escape takes all hex digits that follow: "\x1bA" would be
// read as one longer escape. As a std::string it also makes + join the literals. It must stay
// above kGoldens, which uses it during initialisation.
const std::string kEsc = "\x1b";

// One model for each of the five families. The same calls yield different numbers because the
// origins differ: the first text, at x 10 and y 565, is at 20,47 in ZPL, counted from the top
// left, and at H792 V1172 in SBPL, counted from the right edge.
const Golden kGoldens[] = {
    {10001, "QUANTITY=2\r\nDARKNESS=4\r\n",
     "\x02L\rW\rD11\rH08\rQ0002\r"
     "102200005650010SHIP TO:\r"
     "1X1100001980340L058054\r102200002000345\r"
     "1a9310000880040ABC123\r"
     "1X1100000200010L380002\r"
     "1X1100000200010B100050003003\r"
     "E\r"},
    {10010, "PRINT_SPEED=3\r\nQUANTITY=2\r\n",
     "^XA\r^PR3,5\r^PQ2\r"
     "^FT20,47^A0N,20,16^FDSHIP TO:^FS\r"
     "^FT691,792^GB118,0,110^FS\r^FR^FT701,788^A0N,20,16^FD^FS\r"
     "^BY3,3.0,203^FT81,1016^B3N,,,N^FDABC123^FS\r"
     "^FT20,1154^GB772,0,4^FS\r"
     "^FT20,1154^GB203,102,6^FS\r"
     "^XZ\r"},
    {10024, "QUANTITY=2\r\n",
     kEsc + "A\r" +                                                                    //
         kEsc + "%2" + kEsc + "H792" + kEsc + "V1172" + kEsc + "$A,24,24,0" + kEsc + "$=SHIP TO:\r" +  //
         kEsc + "%2" + kEsc + "H112" + kEsc + "V430" + kEsc + "$A,24,24,0" + kEsc + "$=\r" +           //
         kEsc + "%2" + kEsc + "H732" + kEsc + "V382" + kEsc + "B103203*ABC123*\r" +                     //
         kEsc + "%0" + kEsc + "H20" + kEsc + "V41" + kEsc + "FW04H772\r" +                              //
         kEsc + "%0" + kEsc + "H589" + kEsc + "V41" + kEsc + "FW0606H203V102\r" +                       //
         kEsc + "%0" + kEsc + "H4" + kEsc + "V402" + kEsc + "(118,110\r" +                              //
         kEsc + "Q2\r" + kEsc + "Z\r"},
    {10025, "QUANTITY=2\r\n",
     "! 0 100 1140 2\rP 200\r"
     "U A16 (2,1,180) 780 1128 SHIP TO:\r"
     "U A16 (2,1,180) 110 398 \rF 4 396 116 108\r"
     "BARCODE CODE39-(3:9) 80 376 200 ABC123\r"
     "F 20 40 760 4\r"
     "F 580 40 200 100\rF 586 46 188 88\r"
     "END\r"},
    {10027, "QUANTITY=2\r\n",
     "{I,C,0,36,0,0 |}\r{F,1,A,R,E,600,400 |\r"
     "T,1,8,V,565,10,0,50,7,6,B,L,0,0,1 |\r"
     "L,S,198,340,198,398,98,\"\" |\rL,S,246,340,246,398,12,\"\" |\rT,2,0,V,200,345,0,2,1,1,W,L,0,0,1 |\r"
     "B,3,6,V,88,40,4,4,100,8,L,0 |\r"
     "L,S,20,10,20,390,4,\"\" |\r"
     "Q,20,10,70,110,6,\"\" |\r"
     "}\r"
     "{B,1,N,2 |\r1,\"SHIP TO:\" |\r2,\"\" |\r3,\"ABC123\" |\r}\r"},
};

class GoldenLabelTest : public LabelTest {};

TEST_F(GoldenLabelTest, WholeLabelPerLanguage) {
  for (const Golden& golden : kGoldens) {
    // Rewritten for each model before the job is opened with its name, so no settings carry over
    // from the model before.
    write_file("DENSEMRK.INI", golden.options);
    LabelJob* job = open(golden.model, 400, 600, "DENSEMRK.INI");
    // Fatal, unlike the checks below, because the calls after it use the job.
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(lbl_text(job, error_, 10, 565, 0, 8, 0, "SHIP TO:"), 1);
    // The text is empty on purpose of the expected labels: the black box and a text command with
    // no data must still appear, as in "^FD^FS".
    EXPECT_EQ(lbl_text_reverse(job, error_, 345, 200, 0, 8, 0, 340, 198, 58, 54, ""), 1);
    // Narrow bar 15 in thousandths of an inch, ratio 30 in tenths and height 100 in hundredths:
    // ZPL shows them as 3,3.0,203.
    EXPECT_EQ(lbl_barcode(job, error_, 40, 88, 0, kCode39, 15, 30, 100, 320, "ABC123"), 1);
    EXPECT_EQ(lbl_line(job, error_, 10, 20, 380, 2), 1);
    EXPECT_EQ(lbl_box(job, error_, 10, 20, 100, 50, 3), 1);
    // Must precede lbl_take_text, since closing adds the end commands. In the SBPL label the black
    // box, drawn second, comes out after the last body command.
    EXPECT_EQ(lbl_close(job, error_), 1);
    // Compared as strings and not as pointers; the model is printed on a mismatch because the loop
    // runs through all languages.
    EXPECT_EQ(std::string(lbl_take_text(job)), golden.label) << golden.model;
  }
}

}  // namespace
}  // namespace labelengine
