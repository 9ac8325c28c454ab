// The primitives' command text in each language, worked out by hand from the command formats;
// their checks and the order in which they decide.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "label_fixture.h"
#include "formats/engine/label_primitives.h"
#include "maxicode_lists.h"
#include "primitive_calls.h"

namespace labelengine {
namespace {

// One call with the exact text it must append. Nothing is left out of the comparison, so rounding,
// zero padding, field order and the closing CR are part of what a row fixes.
struct Case {
  const char* what;
  // The model chooses the language and also the resolution and the exceptions within it. An x of
  // 10 on a label 400 wide leaves 390 hundredths to the right edge: H792 on 10024 at 2.032 dots
  // each, H1170 on 10012 at 3 dots each.
  uint16_t model;
  // Held as a callable so that calls with different arguments fit in one table; it runs once the
  // row's model has been opened.
  Place place;
  // For ZPL, the y of 565 is 600 - 12 - 565 = 23 hundredths from the top, or 46.7 dots, written as
  // 47, and the x of 10 is 20.3 dots, written as 20. DPL writes the same place as 0565 and 0010.
  // The first DPL digit is the rotation: 1 for 0 degrees, 2 for 90, 3 for 180 and 4 for 270.
  std::string body;     // what the primitive appends to the body
  // Empty for DPL, ZPL and EXCL. MPCL puts the data of its fields here, since they belong in a
  // packet after the format. SBPL puts the area of reversed text here, so that it follows the text
  // in the joined label.
  std::string trailer;  // and to the trailer
};

// A separate string because a hex escape takes in the hex digits that follow: "\x1b" written
// directly before "B103203" would become one escape that is too large. As a std::string it also
// lets the rows be joined with +. In these rows the rotation 0 is %2, 90 is %1, 180 is %0 and 270
// is %3. At rotation 0 the height is added to V: a y of 88 is 179 dots, and 179 + 203 gives V382.
const std::string kEsc = "\x1b";

// Every label here is 400 wide and 600 long.
const Case kCases[] = {
    // DPL: hundredths unconverted, row before column.
    {"dpl text, model 10001 always takes the resident fonts", 10001, text(10, 565, 0, 8, 0, "SHIP TO:"),
     "102200005650010SHIP TO:\r", ""},
    {"dpl scalable font", 10017, text(100, 200, 90, 12, 0, "A"), "291100302000100A\r", ""},
    {"dpl 72 points without the flag", 10017, text(5, 5, 0, 72, 0, "X"), "163200000050005X\r", ""},
    {"dpl 72 points on 10002", 10002, text(5, 5, 180, 72, 1, "X"), "353200000050005X\r", ""},
    {"dpl resident font on 10019", 10019, text(5, 5, 270, 16, 1, "X"), "412200000050005X\r", ""},
    {"dpl reversed text", 10023, reverse(345, 200, 0, 10, 1, 340, 198, 58, 54, "X"),
     "1X1100001980340L058054\r112200002000345X\r", ""},
    {"dpl code 39, wide = narrow x ratio", 10001, barcode(40, 88, 0, 1, 15, 30, 100, 320, "ABC123"),
     "1a9310000880040ABC123\r", ""},
    {"dpl code 128 B on a 300 dpi model", 10002, barcode(40, 88, 0, 4, 20, 30, 100, 320, "1Z12"),
     "1e3310000880040B1Z12\r", ""},
    {"dpl ucc/ean-128", 10017, barcode(155, 290, 0, 6, 15, 30, 50, 200, "42012345"),
     "1e3305002900155C&G42012345\r", ""},
    {"dpl code 128 A and C", 10017, barcode(1, 2, 0, 3, 15, 30, 50, 200, "AB"), "1e3305000020001AAB\r", ""},
    {"dpl interleaved 2 of 5", 10019, barcode(60, 50, 90, 2, 10, 25, 100, 200, "0123456789"),
     "2d5210000500060" "0123456789\r", ""},
    {"dpl widths limited to 20", 10001, barcode(1, 2, 0, 1, 200, 30, 10, 0, "A"), "1aKK0100002" "0001A\r", ""},
    {"dpl widths at least 1", 10001, barcode(1, 2, 0, 1, 0, 30, 10, 0, "A"), "1a310100002" "0001A\r", ""},
    {"dpl maxicode on 10023", 10023, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsList),
     "1u000000265" "0010" + kUsMessage + "\r", ""},
    {"dpl pdf417", 10017, pdf417(40, 100, 0, 2, 0, 10, 5, 10, 30, 0, "HELLO"), "1z2600001000040F2001005HELLO\r", ""},
    {"dpl pdf417 module limits", 10023, pdf417(40, 100, 0, 2, 12, 10, 5, 0, 200, 1, "HI"),
     "1z2O00001000040T2121005HI\r", ""},
    {"dpl pdf417 height below 1", 10023, pdf417(40, 100, 0, 2, 12, 10, 5, 200, 0, 1, "HI"),
     "1zOA00001000040T2121005HI\r", ""},
    {"dpl line", 10001, line(10, 20, 380, 2), "1X1100000200010L380002\r", ""},
    {"dpl box", 10001, box(10, 20, 100, 50, 3), "1X1100000200010B100050003003\r", ""},

    // ZPL: dots of 203.2 dpi, y from the top (length - 12 - y).
    {"zpl text", 10010, text(10, 565, 0, 12, 0, "ABC"), "^FT20,47^A0N,30,24^FDABC^FS\r", ""},
    {"zpl text on 10026 takes the fixed fonts", 10026, text(10, 565, 0, 12, 0, "ABC"),
     "^FT20,47^AFN,26,13^FDABC^FS\r", ""},
    {"zpl fixed font, rotated", 10018, text(10, 565, 270, 72, 1, "A"), "^FT20,47^AFB,156,78^FDA^FS\r", ""},
    {"zpl reversed text", 10010, reverse(345, 200, 0, 8, 0, 340, 198, 58, 54, "X"),
     "^FT691,792^GB118,0,110^FS\r^FR^FT701,788^A0N,20,16^FDX^FS\r", ""},
    {"zpl reversed text on a tall box", 10010, reverse(345, 200, 90, 8, 1, 340, 198, 54, 58, ""),
     "^FT691,792^GB0,118,110^FS\r^FR^FT701,788^ADR,18,10^FD^FS\r", ""},
    {"zpl code 39", 10010, barcode(40, 88, 0, 1, 15, 30, 100, 320, "ABC123"),
     "^BY3,3.0,203^FT81,1016^B3N,,,N^FDABC123^FS\r", ""},
    {"zpl interleaved 2 of 5", 10021, barcode(40, 88, 90, 2, 15, 25, 100, 320, "0123456789"),
     "^BY3,2.5,203^FT81,1016^B2R,,N^FD0123456789^FS\r", ""},
    {"zpl code 128 A", 10022, barcode(40, 88, 180, 3, 15, 30, 100, 320, "AB"),
     "^BY3,3.0,203^FT81,1016^BCI,,N^FD>9AB^FS\r", ""},
    {"zpl code 128 B, module at most 10", 10022, barcode(40, 88, 270, 4, 100, 30, 100, 320, "1Z"),
     "^BY10,3.0,203^FT81,1016^BCB,,N^FD>:1Z^FS\r", ""},
    {"zpl code 128 C, module at least 1", 10022, barcode(40, 88, 0, 5, 0, 30, 100, 320, "1234"),
     "^BY1,3.0,203^FT81,1016^BCN,,N^FD>;1234^FS\r", ""},
    {"zpl ucc/ean-128", 10010, barcode(155, 290, 0, 6, 15, 30, 50, 200, "42012345"),
     "^BY3,3.0,102^FT315,606^BCN,,N^FD>;>842012345^FS\r", ""},
    {"zpl maxicode, US postal code: mode 2", 10010, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsList),
     "^FT20,656^BD^FH^FD001840841706672[)>_1E01_1D961Z12345E_1DUPSN_1D12345E_1D089_1D_1D1/1_1D10_1DY_1D_1D"
     "ATLANTA_1DGA_1E_04^FS\r",
     ""},
    {"zpl maxicode, other postal code: mode 3", 10010, barcode(10, 265, 0, 7, 0, 0, 100, 100, kCanadianList),
     "^FT20,656^BD3^FH^FD066124K1A0B1[)>_1E01_1D961Z12345E_1DUPSN_1D12345E_1D089_1D_1D2/3_1D4_1DY_1D_1D"
     "OTTAWA_1DON_1E_04^FS\r",
     ""},
    {"zpl maxicode of 70 characters gets fourteen '!'", 10010,
     barcode(10, 265, 0, 7, 0, 0, 100, 100, maxicode_list({"841706672", "840", "001", "ABCDEF", ""})),
     "^FT20,656^BD^FH^FD001840841706672[)>_1E01_1D96ABCDEF_1D_1D_1D_1D_1D_1D_1D_1D_1D_1D_1E_04!!!!!!!!!!!!!!^FS\r",
     ""},
    {"zpl pdf417", 10010, pdf417(40, 100, 0, 2, 0, 10, 5, 10, 30, 1, "HELLO"),
     "^BY2,3,6^FT81,992^B7N,,2,5,10,Y^FDHELLO^FS\r", ""},
    {"zpl pdf417 modules 2 below 1, 10 above 10", 10026, pdf417(40, 100, 90, 4, 0, 10, 5, 0, 100, 0, "HI"),
     "^BY2,3,10^FT81,992^B7R,,4,5,10,N^FDHI^FS\r", ""},
    {"zpl line", 10010, line(10, 20, 380, 2), "^FT20,1154^GB772,0,4^FS\r", ""},
    {"zpl vertical line", 10010, line(10, 20, 2, 300), "^FT20,1154^GB0,610,4^FS\r", ""},
    {"zpl box", 10010, box(10, 20, 100, 50, 3), "^FT20,1154^GB203,102,6^FS\r", ""},

    // SBPL: dots, x from the right edge, directions half a turn against the engine's.
    {"sbpl text, H and W raised to 24", 10024, text(10, 565, 0, 8, 0, "ABC"),
     kEsc + "%2" + kEsc + "H792" + kEsc + "V1172" + kEsc + "$A,24,24,0" + kEsc + "$=ABC\r", ""},
    {"sbpl text at 300 dpi, direction 1", 10012, text(100, 200, 90, 12, 1, "A"),
     kEsc + "%1" + kEsc + "H855" + kEsc + "V600" + kEsc + "$B,30,45,0" + kEsc + "$=A\r", ""},
    {"sbpl text, direction 0 not below the origin", 10013, text(390, 5, 180, 36, 0, "Z"),
     kEsc + "%0" + kEsc + "H20" + kEsc + "V0" + kEsc + "$A,60,91,0" + kEsc + "$=Z\r", ""},
    {"sbpl text, direction 3", 10024, text(50, 300, 270, 10, 0, "Q"),
     kEsc + "%3" + kEsc + "H736" + kEsc + "V610" + kEsc + "$A,24,25,0" + kEsc + "$=Q\r", ""},
    {"sbpl reversed text: the area goes to the trailer", 10024, reverse(345, 200, 0, 8, 0, 340, 198, 58, 54, "X"),
     kEsc + "%2" + kEsc + "H112" + kEsc + "V430" + kEsc + "$A,24,24,0" + kEsc + "$=X\r",
     kEsc + "%0" + kEsc + "H4" + kEsc + "V402" + kEsc + "(118,110\r"},
    {"sbpl code 39 between '*'", 10024, barcode(40, 88, 0, 1, 15, 30, 100, 320, "ABC123"),
     kEsc + "%2" + kEsc + "H732" + kEsc + "V382" + kEsc + "B103203*ABC123*\r", ""},
    {"sbpl interleaved 2 of 5, narrow halved", 10024, barcode(40, 88, 90, 2, 25, 25, 100, 320, "0123456789"),
     kEsc + "%1" + kEsc + "H528" + kEsc + "V179" + kEsc + "BD202203" + "0123456789\r", ""},
    {"sbpl code 39, ratio below 24", 10024, barcode(40, 88, 0, 1, 15, 20, 100, 320, "A"),
     kEsc + "%2" + kEsc + "H732" + kEsc + "V382" + kEsc + "D103203*A*\r", ""},
    {"sbpl ucc/ean-128 at 300 dpi", 10012, barcode(155, 290, 180, 6, 15, 30, 50, 200, "42012345"),
     kEsc + "%0" + kEsc + "H735" + kEsc + "V720" + kEsc + "BG05150>I>F42012345\r", ""},
    {"sbpl code 128 A, direction 3", 10013, barcode(40, 88, 270, 3, 15, 30, 100, 320, "ABC"),
     kEsc + "%3" + kEsc + "H935" + kEsc + "V179" + kEsc + "BG03203>GABC\r", ""},
    {"sbpl code 128 B, narrow at most 12", 10024, barcode(40, 88, 0, 4, 100, 30, 100, 320, "B"),
     kEsc + "%2" + kEsc + "H732" + kEsc + "V382" + kEsc + "BG12203>HB\r", ""},
    {"sbpl code 128 C below the origin", 10024, barcode(40, 50, 180, 5, 0, 30, 100, 320, "12"),
     kEsc + "%0" + kEsc + "H732" + kEsc + "V0" + kEsc + "BG01203>I12\r", ""},
    {"sbpl maxicode, US", 10024, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsList),
     kEsc + "%2" + kEsc + "H792" + kEsc + "V742" + kEsc + "BU001,840,84170,6672," + kUsMessage +
         std::string(30, '!') + "\r",
     ""},
    {"sbpl maxicode, other countries", 10012, barcode(10, 265, 0, 7, 0, 0, 100, 100, kCanadianList),
     kEsc + "%2" + kEsc + "H1170" + kEsc + "V1095" + kEsc + "BU066,124,K1A0B1," + kCanadianMessage +
         std::string(30, '!') + "\r",
     ""},
    {"sbpl maxicode on 10013", 10013, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsList),
     kEsc + "%2" + kEsc + "H792" + kEsc + "V742" + kEsc + "BJM0018400000000841706672" + kUsMessage +
         std::string(30, '!') + "\r",
     ""},
    {"sbpl pdf417", 10024, pdf417(40, 100, 0, 2, 0, 10, 5, 10, 30, 0, "HELLO"),
     kEsc + "%2" + kEsc + "H732" + kEsc + "V203" + kEsc + "BF03006205100005HELLO\r", ""},
    {"sbpl pdf417 at 300 dpi, modules limited", 10012, pdf417(40, 100, 90, 2, 0, 10, 5, 100, 200, 0, "HI"),
     kEsc + "%1" + kEsc + "H1080" + kEsc + "V300" + kEsc + "BF10025205100002HI\r", ""},
    {"sbpl line", 10024, line(10, 20, 380, 2), kEsc + "%0" + kEsc + "H20" + kEsc + "V41" + kEsc + "FW04H772\r", ""},
    {"sbpl vertical line", 10024, line(10, 20, 2, 300),
     kEsc + "%0" + kEsc + "H788" + kEsc + "V41" + kEsc + "FW04V610\r", ""},
    {"sbpl box", 10024, box(10, 20, 100, 50, 3), kEsc + "%0" + kEsc + "H589" + kEsc + "V41" + kEsc + "FW0606H203V102\r",
     ""},
    {"sbpl box frame at most 99 dots", 10024, box(10, 20, 100, 50, 60),
     kEsc + "%0" + kEsc + "H589" + kEsc + "V41" + kEsc + "FW9999H203V102\r", ""},

    // EXCL: two dots to the hundredth, x from the right edge.
    {"excl text, fixed font", 10025, text(10, 565, 0, 8, 1, "ABC"), "R180 12X16 780 1128 ABC\r", ""},
    {"excl text, scaled font", 10025, text(100, 200, 90, 12, 0, "A"), "U A24 (2,1,270) 580 400 A\r", ""},
    {"excl text upside down", 10025, text(390, 50, 180, 36, 1, "Z"), "S 18X23(1,1,3,3) 20 40 Z\r", ""},
    {"excl text at 270", 10025, text(50, 300, 270, 72, 0, "Q"), "U A144 (20,1,90) 700 600 Q\r", ""},
    {"excl reversed text", 10025, reverse(345, 200, 0, 8, 0, 340, 198, 58, 54, "X"),
     "U A16 (2,1,180) 110 398 X\rF 4 396 116 108\r", ""},
    {"excl code 39 starts at width - x - length", 10025, barcode(40, 88, 0, 1, 15, 30, 100, 320, "ABC123"),
     "BARCODE CODE39-(3:9) 80 376 200 ABC123\r", ""},
    {"excl interleaved 2 of 5", 10025, barcode(40, 88, 0, 2, 15, 30, 100, 320, "0123"),
     "BARCODE I2OF5WX- 80 376 200 0123\r", ""},
    {"excl ucc/ean-128 at 90", 10025, barcode(155, 290, 90, 6, 15, 30, 50, 200, "42012345"),
     "BARCODER CODE128CWX- 390 180 100 ^3842012345\r", ""},
    {"excl code 128 B at 180", 10025, barcode(40, 88, 180, 4, 15, 30, 100, 320, "1Z12"),
     "BARCODE CODE128B-(3:4) 720 176 200 1Z12\r", ""},
    {"excl code 128 A at 270", 10025, barcode(40, 88, 270, 3, 15, 30, 100, 320, "ABC"),
     "BARCODER CODE128AWX- 720 176 200 ABC\r", ""},
    {"excl code 128 C", 10025, barcode(40, 88, 180, 5, 15, 30, 100, 320, "12"),
     "BARCODE CODE128C-(3:4) 720 176 200 12\r", ""},
    {"excl maxicode always at 180", 10025, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsList),
     "BARCODE UPS 780 530 0\r" + kUsMessage + "\r", ""},
    {"excl pdf417", 10025, pdf417(40, 100, 0, 2, 0, 10, 5, 10, 30, 0, "HELLO"),
     "BARCODE PDF417 720 200 2 6 2 10 5 5   HELLO\r", ""},
    {"excl pdf417 with aspect ratio", 10025, pdf417(40, 100, 90, 2, 13, 10, 5, 0, 0, 1, "HELLO"),
     "BARCODER PDF417 720 200 1:3 2 10 5 5 T HELLO\r", ""},
    {"excl pdf417 modules 2 below 1", 10025, pdf417(40, 100, 0, 1, 0, 3, 4, 0, 0, 0, "A"),
     "BARCODE PDF417 720 200 2 2 1 3 4 1   A\r", ""},
    {"excl line", 10025, line(10, 20, 380, 2), "F 20 40 760 4\r", ""},
    {"excl box", 10025, box(10, 20, 100, 50, 3), "F 580 40 200 100\rF 586 46 188 88\r", ""},

    // MPCL: rows and columns in hundredths; field data in the batch packet.
    {"mpcl text", 10027, text(10, 565, 0, 8, 0, "ABC"), "T,1,3,V,565,10,0,50,7,6,B,L,0,0,1 |\r",
     "1,\"ABC\" |\r"},
    {"mpcl fixed font", 10027, text(100, 200, 90, 72, 1, "A"), "T,1,1,V,200,100,0,1,7,6,B,L,0,3,1 |\r",
     "1,\"A\" |\r"},
    {"mpcl reversed text paints its box in strokes of 48", 10027, reverse(345, 200, 0, 8, 0, 340, 198, 58, 54, "X"),
     "L,S,198,340,198,398,98,\"\" |\rL,S,246,340,246,398,12,\"\" |\rT,1,1,V,200,345,0,2,1,1,W,L,0,0,1 |\r",
     "1,\"X\" |\r"},
    {"mpcl reversed text on a tall box", 10027, reverse(12, 12, 180, 24, 1, 10, 10, 30, 100, ""),
     "L,S,10,10,110,10,61,\"\" |\rT,1,0,V,12,12,0,2,4,4,W,L,0,2,1 |\r", "1,\"\" |\r"},
    {"mpcl code 39", 10027, barcode(40, 88, 0, 1, 15, 30, 100, 320, "ABC123"), "B,1,6,V,88,40,4,4,100,8,L,0 |\r",
     "1,\"ABC123\" |\r"},
    {"mpcl ucc/ean-128", 10027, barcode(155, 290, 0, 6, 15, 30, 50, 200, "42012345"),
     "B,1,9,V,290,155,8,6,50,8,L,0 |\r", "1,\"~20142012345\" |\r"},
    {"mpcl maxicode", 10027, barcode(10, 265, 0, 7, 0, 0, 100, 100, kUsList),
     "B,1,99,V,265,10,33,7,0,8,L,0 |\r R,30,R,\"!\" |\r",
     "1,\"841706672001840[)>~03001~029961Z12345E~029UPSN~02912345E~029089~029~0291/1~02910~029Y~029~029ATLANTA~029"
     "GA~030~004\" |\r"},
    {"mpcl maxicode pads the postal code to 9", 10027, barcode(10, 265, 90, 7, 0, 0, 100, 100, kCanadianList),
     "B,1,99,V,265,10,33,7,0,8,L,0 |\r R,30,R,\"!\" |\r",
     "1,\"K1A0B1   066124[)>~03001~029961Z12345E~029UPSN~02912345E~029089~029~0292/3~0294~029Y~029~029OTTAWA~029"
     "ON~030~004\" |\r"},
    {"mpcl pdf417", 10027, pdf417(40, 100, 0, 2, 0, 10, 5, 10, 30, 0, "HELLO"),
     "B,1,5,V,100,40,32,3,0,8,L,0 |\r R,51,2,S |\r", "1,\"HELLO\" |\r"},
    {"mpcl pdf417 truncated", 10027, pdf417(40, 100, 270, 5, 0, 10, 5, 20, 60, 1, "AB"),
     "B,1,2,V,100,40,32,9,0,8,L,1 |\r R,51,5,T |\r", "1,\"AB\" |\r"},
    {"mpcl line", 10027, line(10, 20, 380, 2), "L,S,20,10,20,390,4,\"\" |\r", ""},
    {"mpcl vertical line", 10027, line(10, 20, 2, 300), "L,S,20,10,320,10,4,\"\" |\r", ""},
    {"mpcl box", 10027, box(10, 20, 100, 50, 3), "Q,20,10,70,110,6,\"\" |\r", ""},
};

class PrimitivesTest : public LabelTest {};

// Several rows exist for a limit. DPL writes a bar width as one character, going on with letters
// after 9: narrow 15 with ratio 30 is 3 and 9 dots, written "93", and the limit of 20 is K. ZPL
// keeps the module between 1 and 10, SBPL at 12 or less, and SBPL raises a V below 0 to 0 (10 dots
// less a height of 60).
TEST_F(PrimitivesTest, CommandTextByLanguage) {
  // The ZPL MaxiCode field is filled with "!" up to 84 written characters, with an escape such as
  // _1D counting as three: the short list gives 70 and gets 14 more, while kUsList is already
  // longer and gets none. SBPL adds a fixed 30 instead. Its BU command splits the US postal code
  // 841706672 into 84170 and 6672, and MPCL fills K1A0B1 with blanks to nine characters.
  for (const Case& c : kCases) {
    LabelJob* job = open(c.model);
    ASSERT_NE(job, nullptr) << c.what;
    // Taken after open, because the header is already in the body and an MPCL trailer already
    // holds the start of its batch packet.
    std::string body_before = body(), trailer_before = trailer();
    // A success must not write to the error buffer, not even an empty string, so the buffer starts
    // with a known text instead of being cleared.
    std::strcpy(error_, "untouched");
    EXPECT_EQ(c.place(job, error_), 1) << c.what;
    EXPECT_STREQ(error_, "untouched") << c.what;
    // MPCL reversed text paints its box in strokes at most 48 hundredths thick. A box 54 high
    // needs two: row 198 with 48 hundredths, or 98 dots, and row 198 + 48 = 246 with the other 6,
    // or 12 dots. A box 30 wide and 100 high is painted upright, in one stroke of 61 dots.
    EXPECT_EQ(body().substr(body_before.size()), c.body) << c.what;
    // The length in an MPCL field definition must agree with the data here. "ABC" gives 3 and an
    // empty text gives 0. For UCC/EAN-128 the "~201" before the eight digits counts as one
    // character, which makes 9.
    EXPECT_EQ(trailer().substr(trailer_before.size()), c.trailer) << c.what;
  }
}

// The number in a field definition ties it to its data line in the batch packet, so both have to
// count the same calls in the same order.
TEST_F(PrimitivesTest, MpclFieldsAreNumberedInOrder) {
  LabelJob* job = open(10027);
  lbl_text(job, error_, 10, 10, 0, 8, 0, "A");
  lbl_barcode(job, error_, 10, 10, 0, 1, 15, 30, 50, 100, "B");
  // A line has no data and takes no number, so the PDF417 after it is field 3 and not 4.
  lbl_line(job, error_, 10, 10, 100, 2);
  lbl_barcode_2d(job, error_, 10, 10, 0, kPdf417, 1, 0, 3, 3, 10, 10, 0, "C");
  EXPECT_EQ(job->field_count, 3);
  // The packet has no closing brace yet; closing the job adds it.
  EXPECT_EQ(trailer(), "{B,1,N,1 |\r1,\"A\" |\r2,\"B\" |\r3,\"C\" |\r");
}

TEST_F(PrimitivesTest, MpclBarcodeDensities) {
  struct Case {
    // The narrow width picks a group and the ratio, in tenths, a density within it. Code 39 at
    // width 20 is density 3 from a ratio of 2.7 and 11 below that; interleaved 2 of 5 at width 15
    // is 7 at 2.7, 8 at 2.2 and 9 at 2.1. The three Code 128 kinds share the symbology 8.
    int16_t kind, narrow, ratio;
    // Ends with a comma so that density 1 cannot match the start of 11, 12 or 13.
    const char* field;  // the symbology and density of the field definition
  } cases[] = {
      {1, 45, 30, ",4,1,"},  {1, 30, 30, ",4,2,"},  {1, 25, 30, ",4,20,"}, {1, 20, 27, ",4,3,"},
      {1, 20, 26, ",4,11,"}, {1, 15, 30, ",4,4,"},  {1, 10, 27, ",4,6,"},  {1, 10, 26, ",4,7,"},
      {1, 5, 30, ",4,12,"},  {2, 65, 30, ",3,1,"},  {2, 40, 30, ",3,2,"},  {2, 35, 30, ",3,3,"},
      {2, 25, 30, ",3,4,"},  {2, 20, 27, ",3,5,"},  {2, 20, 26, ",3,6,"},  {2, 15, 27, ",3,7,"},
      {2, 15, 22, ",3,8,"},  {2, 15, 21, ",3,9,"},  {2, 10, 27, ",3,10,"}, {2, 10, 22, ",3,12,"},
      {2, 5, 21, ",3,13,"},  {3, 25, 30, ",8,20,"}, {4, 20, 30, ",8,4,"},  {5, 15, 30, ",8,6,"},
      {3, 10, 30, ",8,8,"},
  };
  for (const Case& c : cases) {
    open(10027);
    mark();
    lbl_barcode(job_, error_, 7, 7, 0, c.kind, c.narrow, c.ratio, 50, 100, "12");
    // Field 1 with two data characters at row 7, column 7. The comparison stops after the density,
    // so the height and what follows it are left to the table of whole commands.
    std::string start = std::string("B,1,2,V,7,7") + c.field;
    EXPECT_EQ(since_mark().substr(0, start.size()), start)
        << c.kind << " " << c.narrow << " " << c.ratio << ": " << since_mark();
  }
}

TEST_F(PrimitivesTest, MpclPdf417Densities) {
  // The width picks one of three groups (up to 14, 15 to 19, from 20) and the height one of three
  // steps within it, so the density runs from 1 to 9. The steps grow with the group: a height of
  // 30 is the top step at width 14 (density 3) but the middle one at width 19 (5), and at width 20
  // even 39 is still the lowest (7). The rows sit on both sides of these edges.
  struct Case {
    int16_t width, height, density;
  } cases[] = {{10, 19, 1}, {14, 20, 2}, {14, 30, 3}, {15, 29, 4}, {19, 30, 5}, {19, 45, 6},
               {20, 39, 7}, {30, 40, 8}, {30, 60, 9}};
  for (const Case& c : cases) {
    open(10027);
    mark();
    lbl_barcode_2d(job_, error_, 7, 7, 0, kPdf417, 1, 0, 3, 3, c.width, c.height, 0, "A");
    // The whole field is compared. The 51 line carries the security level, here 1, and S for a
    // symbol that is not truncated.
    EXPECT_EQ(since_mark(), "B,1,1,V,7,7,32," + std::to_string(c.density) + ",0,8,L,0 |\r R,51,1,S |\r")
        << c.width << " " << c.height;
  }
}

// These models refuse a MaxiCode by the result alone: it returns 0, writes nothing to the body and
// gives no message. A caller must check the result and cannot count on the error text to explain
// it.
TEST_F(PrimitivesTest, DplMaxiCodeOnlyOnModel10023) {
  for (uint16_t model : {10001, 10002, 10017, 10019}) {
    open(model);
    mark();
    // Filled with a known text because an empty buffer could not show whether the engine had
    // cleared it.
    std::strcpy(error_, "untouched");
    EXPECT_EQ(lbl_barcode(job_, error_, 10, 265, 0, kMaxiCode, 0, 0, 100, 100, kUsList.c_str()), 0) << model;
    EXPECT_STREQ(error_, "untouched");
    EXPECT_EQ(since_mark(), "");
  }
}

// The nine answers of one language in a single string, from A to A, B, C, then from B, then from
// C.
struct ShiftCase {
  uint16_t model;
  const char* codes;  // from A, B, C to A, B, C, blank-separated
};

TEST_F(PrimitivesTest, Code128Shifts) {
  // In SBPL the code depends on the target alone: A is >E, B is >D and C is >C. In the others it
  // depends on the start as well: DPL goes from A to C with &D and from C to B with &E. Asking for
  // the set already in use still gives a code, such as &D for A to A. MPCL has none, so nine empty
  // answers leave just the eight blanks between them.
  const ShiftCase cases[] = {
      {10001, "&D &E &D &F &D &D &F &E &E"},
      {10010, ">5 >6 >5 >7 >5 >5 >7 >6 >6"},
      {10025, "^35 ^36 ^35 ^37 ^35 ^35 ^37 ^36 ^36"},
      {10024, ">E >D >C >E >D >C >E >D >C"},
      {10027, "        "},
  };
  for (const ShiftCase& c : cases) {
    open(c.model);
    std::string codes;
    for (char from : {'A', 'B', 'C'}) {
      for (char to : {'A', 'B', 'C'}) {
        // Room for the longest code, such as ^35, and its NUL. The starting text shows whether the
        // engine wrote its answer: for MPCL it must store an empty string, not leave the buffer as
        // it was.
        char out[4] = "xxx";
        EXPECT_EQ(lbl_code128_shift(job_, error_, from, to, out), 1);
        // Puts a blank before every code but the first, the one from A to A.
        if (from != 'A' || to != 'A') codes += ' ';
        codes += out;
      }
    }
    EXPECT_EQ(codes, c.codes) << c.model;
    EXPECT_EQ(body().find('&'), std::string::npos);  // the codes go to the caller, not the label
  }
}

// A call that must be refused and the message it must leave. The message also tells which check
// decided when a row breaks more than one rule.
struct CheckCase {
  const char* what;
  uint16_t model;
  Place place;
  const char* error;
};

// Rotation is checked first, then size or type, then whether the model can draw the symbol. A
// rotation of 45 with size 11 reports the rotation, and type 101 on 10002 reports the type
// although that model has no PDF417 either.
TEST_F(PrimitivesTest, ChecksDecideInOrderAndLeaveTheJob) {
  // Gives the shift call the shape of a Place. The code goes to a local buffer, since these rows
  // look at the refusal and its message alone.
  auto shift = [](char from, char to) {
    return [=](LabelJob* job, char* error) {
      char out[4];
      return lbl_code128_shift(job, error, from, to, out);
    };
  };
  // Rotations are matched as given and not reduced: 360 and -90 are refused although they name the
  // same directions as 0 and 270. The sets of a shift are upper case letters, so 'a' is refused,
  // and with both ends wrong the 'from' message wins.
  const CheckCase cases[] = {
      {"size", 10001, text(10, 10, 0, 11, 0, "A"), "Invalid size '11'"},
      {"rotation before size", 10001, text(10, 10, 45, 11, 0, "A"), "Invalid rotation '45'"},
      {"reversed text rotation", 10027, reverse(10, 10, -90, 8, 0, 1, 1, 1, 1, "A"), "Invalid rotation '-90'"},
      {"reversed text size", 10027, reverse(10, 10, 90, 9, 0, 1, 1, 1, 1, "A"), "Invalid size '9'"},
      {"barcode rotation", 10010, barcode(1, 1, 360, 9, 1, 1, 1, 1, "A"), "Invalid rotation '360'"},
      {"barcode kind", 10010, barcode(1, 1, 0, 8, 1, 1, 1, 1, "A"), "Invalid barcode type '8'"},
      {"barcode kind 0", 10025, barcode(1, 1, 0, 0, 1, 1, 1, 1, "A"), "Invalid barcode type '0'"},
      {"2-d rotation", 10010, pdf417(1, 1, 1, 1, 0, 1, 1, 1, 1, 0, "A", 99), "Invalid rotation '1'"},
      {"2-d type", 10010, pdf417(1, 1, 0, 1, 0, 1, 1, 1, 1, 0, "A", 99), "Invalid 2-D barcode type '99'"},
      {"2-d type before model", 10002, pdf417(1, 1, 0, 1, 0, 1, 1, 1, 1, 0, "A", 101),
       "Invalid 2-D barcode type '101'"},
      {"no pdf417 on 10002", 10002, pdf417(1, 1, 0, 1, 0, 1, 1, 1, 1, 0, "A"), "Printer model (10002) not supported"},
      {"no pdf417 on 10001", 10001, pdf417(1, 1, 0, 1, 0, 1, 1, 1, 1, 0, "A"), "Printer model (10001) not supported"},
      {"no pdf417 on 10019", 10019, pdf417(1, 1, 0, 1, 0, 1, 1, 1, 1, 0, "A"), "Printer model (10019) not supported"},
      {"shift from", 10010, shift('D', 'x'), "Invalid 'from' value: must be A, B, or C"},
      {"shift from lower case", 10010, shift('a', 'B'), "Invalid 'from' value: must be A, B, or C"},
      {"shift to", 10024, shift('B', 'D'), "Invalid 'to' value: must be A, B, or C"},
  };
  for (const CheckCase& c : cases) {
    LabelJob* job = open(c.model);
    std::string body_before = body(), trailer_before = trailer();
    EXPECT_EQ(c.place(job, error_), 0) << c.what;
    EXPECT_STREQ(error_, c.error) << c.what;
    // The checks have to come before the first write: a command begun and then refused would leave
    // half a command in the label that later calls go on adding to.
    EXPECT_EQ(body(), body_before) << c.what;
    EXPECT_EQ(trailer(), trailer_before) << c.what;
    // A refused call must not use up a field number either, or the fields and data lines after it
    // would no longer match the count.
    EXPECT_EQ(job->field_count, 0) << c.what;
  }
}

// A job whose model is not a printer's (only a damaged job has one) is refused by every primitive.
TEST_F(PrimitivesTest, UnsupportedModelOfAJob) {
  LabelJob* job = open(10010);
  // Changed after open, since lbl_open would refuse 10011 itself. The job is otherwise complete,
  // and TearDown frees it with this model still set.
  job->model = 10011;
  // The other arguments are valid, so the model is the one thing these calls can be refused for.
  const Place places[] = {text(1, 1, 0, 8, 0, "A"), reverse(1, 1, 0, 8, 0, 1, 1, 1, 1, "A"),
                          barcode(1, 1, 0, 1, 1, 1, 1, 1, "A"), pdf417(1, 1, 0, 1, 0, 1, 1, 1, 1, 0, "A"),
                          line(1, 1, 1, 1), box(1, 1, 1, 1, 1)};
  for (const Place& place : places) {
    // Cleared on each turn so that the message has to come from the call just made, not from the
    // one before.
    error_[0] = '\0';
    EXPECT_EQ(place(job, error_), 0);
    EXPECT_STREQ(error_, "Printer model (10011) not supported");
  }
  // The buffer is not read, because a refused shift has no code to give.
  char out[4];
  EXPECT_EQ(lbl_code128_shift(job, error_, 'A', 'B', out), 0);
  EXPECT_EQ(lbl_close(job, error_), 0);
  // Closing was refused as well, so the body has neither an end command nor anything from the six
  // primitives: just the header from open.
  EXPECT_EQ(body(), "^XA\r");
}

}  // namespace
}  // namespace labelengine
