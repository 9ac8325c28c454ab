// Message 2: what the request says of the client's printer, and whether it suits a page-printer
// document.
//
// Every value is read as a 16-bit whole number, cut after the point, and is 0 when its token is
// absent (so a request without 155 PRINTER names no printer).
#pragma once

#include <cstdint>
#include <span>

struct TokenList;

namespace fmtframe {

struct PrinterRequest {
  int16_t printer = 0;           // 155 PRINTER: 1 to 9999 page printers, from 10001 label printers
  int16_t stock = 0;             // 117 STOCK
  int16_t page_length = 0;       // 154 PRINTCMD #0: lines
  int16_t normal_width = 0;      // 154 PRINTCMD #2: the widest line in normal print
  int16_t compressed_width = 0;  // 154 PRINTCMD #3: the widest line in compressed print
  int16_t pitch_commands = 0;    // 154 PRINTCMD #4: non-zero when it takes the pitch commands
};

PrinterRequest frame_read_printer(TokenList* request);

// What a page-printer document needs; a need of 0 is no need.
struct PagePrinterNeeds {
  std::span<const int16_t> stocks;  // the stocks it prints on; none takes any stock
  int16_t normal_width = 0;
  int16_t compressed_width = 0;
  int16_t page_length = 0;
};

// 0 when the printer suits, else the first failure in the order printer (85), stock (84), line
// widths (123), page length (84).
int16_t frame_check_page_printer(const PrinterRequest& printer, const PagePrinterNeeds& needs);

}  // namespace fmtframe
