// Client texts (names, addresses, cities) reach the printer as data: a control byte or a
// language's command character in them would otherwise start commands of the sender's choosing.
#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

#include "label_fixture.h"
#include "formats/engine/label_primitives.h"
#include "maxicode_lists.h"
#include "primitive_calls.h"

namespace labelengine {
namespace {

// One row of the table: the call to place and a piece of text that must turn up in what it writes.
// The match is a substring, so a row may hold just the tail of a command, such as the data after
// ^FD, and leave the position out.
struct HostileCase {
  const char* what;
  uint16_t model;
  Place place;
  std::string written;  // the primitive's text in the body or the trailer
};

// Steps on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// The first twelve texts of a MaxiCode list; a case appends city, state and the closing NUL. The s
// suffix keeps the NULs inside the string. The literals are split because "\0" followed by "001"
// would be read as one longer octal escape.
const std::string kUsHead = "841706672\0" "840\0" "001\0" "1Z12345E\0" "UPSN\0" "12345E\0" "089\0" " \0" "1/1\0"
                            "10\0" "Y\0" " \0"s;

class HostileTextTest : public LabelTest {};

TEST_F(HostileTextTest, CommandCharactersBecomeBlanks) {
  // Blanks replace characters one for one: the seven characters of the MPCL text still give the
  // length 7 in "T,1,7,". Under ^FH the underscore starts an escape, so ZPL MaxiCode data is
  // escaped instead: "X_1DY^" becomes "X_5F1DY_5E", and the "_1D" typed by the client stays plain
  // text.
  const HostileCase cases[] = {
      {"zpl text", 10010, text(10, 565, 0, 8, 0, "^XZ~JR"), "^FD XZ JR^FS\r"},
      {"zpl barcode", 10010, barcode(40, 88, 0, 4, 15, 30, 100, 320, "12^XZ~JA"), "^FD>:12 XZ JA^FS\r"},
      {"zpl pdf417", 10010, pdf417(40, 100, 0, 2, 0, 10, 5, 10, 30, 0, "~DGR^XA"), "^FD DGR XA^FS\r"},
      {"zpl control bytes", 10010, text(10, 565, 0, 8, 0, "A\rB\x7f" "C\x10"), "^FDA B C ^FS\r"},
      {"dpl", 10001, text(10, 565, 0, 8, 0, "A\x02L\rE\rB"), "0010A L E B\r"},
      {"sbpl", 10024, text(10, 565, 0, 8, 0, "A\x1bZ\x1b" "A"), "$=A Z A\r"},
      {"excl", 10025, text(10, 565, 0, 8, 1, "A\r\nEND\r\n"), "1128 A  END  \r"},
      {"mpcl", 10027, text(10, 565, 0, 8, 0, "A\"|{}~B"), "T,1,7,"},
      {"latin-1 letters stay", 10010, text(10, 565, 0, 8, 0, "M\xdcNCHEN"), "^FDM\xdcNCHEN^FS\r"},
      {"zpl maxicode under ^FH", 10010,
       barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsHead + "X_1DY^XZ~JR\0GA\0\0"s),
       "_1DX_5F1DY_5EXZ_7EJR_1DGA_1E_04^FS\r"},
      {"dpl maxicode", 10023, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsHead + "AT\x1dLANTA\x1e\x04\0GA\0\0"s),
       "\x1d" "AT LANTA  \x1dGA\x1e\x04\r"},
      {"mpcl maxicode", 10027, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsHead + "A~029\"|B\0GA\0\0"s),
       "~029A 029  B~029GA~030~004\" |\r"},
  };
  // The mark is set after open, so the language's own header commands stay out of the comparison.
  // The trailer is added because MPCL keeps field data there.
  for (const HostileCase& c : cases) {
    open(c.model);
    mark();
    ASSERT_EQ(c.place(job_, error_), 1) << c.what;
    std::string written = since_mark() + trailer();
    EXPECT_NE(written.find(c.written), std::string::npos) << c.what << ": " << written;
  }
}

// Counts over the whole joined label, so the single ^XA and ^XZ are the header's and the end's.
TEST_F(HostileTextTest, ZplTextEndsNoLabel) {
  open(10010);
  lbl_text(job_, error_, 10, 565, 0, 8, 0, "^XZ~JR^XA");
  lbl_barcode(job_, error_, 10, 265, 0, kMaxiCode, 0, 0, 100, 100, (kUsHead + "^XZ_1E_04\0GA\0\0"s).c_str());
  lbl_close(job_, error_);
  std::string label = lbl_take_text(job_);
  EXPECT_EQ(count(label, "^XZ"), 1u) << label;
  EXPECT_EQ(count(label, "^XA"), 1u) << label;
  EXPECT_EQ(count(label, "~"), 0u) << label;
  EXPECT_EQ(count(label, "_1E"), 2u) << label;  // the message's own: after "[)>" and before "_04"
}

// The seven characters between "A" and "B,9" become seven blanks, so the quote, the bar and the
// braces cannot end the field or the packet. In the MaxiCode list "~030~004" loses its tildes,
// while the tildes of the engine's own separators stay.
TEST_F(HostileTextTest, MpclDataCannotCloseItsField) {
  open(10027);
  lbl_text(job_, error_, 10, 565, 0, 8, 0, "A\" |\r}\r{B,9");
  lbl_barcode(job_, error_, 10, 265, 0, kMaxiCode, 0, 0, 100, 100, (kUsHead + "A~030~004\0GA\0\0"s).c_str());
  lbl_close(job_, error_);
  EXPECT_EQ(trailer(), "{B,1,N,1 |\r1,\"A       B,9\" |\r2,\"841706672001840[)>~03001~029961Z12345E~029UPSN~029"
                       "12345E~029089~029~0291/1~02910~029Y~029~029A 030 004~029GA~030~004\" |\r}\r");
}

// The engine's own separators and escapes are written as they are.
TEST_F(HostileTextTest, EngineSeparatorsStay) {
  // In Code 128 data ">" introduces a code, so it must survive where ^ and ~ would not.
  open(10010);
  mark();
  lbl_barcode(job_, error_, 155, 290, 0, kUccEan128, 15, 30, 50, 200, "420>612");
  EXPECT_EQ(since_mark(), "^BY3,3.0,102^FT315,606^BCN,,N^FD>;>8420>612^FS\r");
  open(10024);
  mark();
  lbl_barcode(job_, error_, 10, 265, 0, kMaxiCode, 0, 0, 100, 100, kUsList.c_str());
  EXPECT_EQ(count(since_mark(), "\x1d"), 14u);
  EXPECT_EQ(count(since_mark(), "\x1e"), 2u);
}

}  // namespace
}  // namespace labelengine
