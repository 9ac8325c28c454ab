// The runner's order file: the order form's values, the message manager's texts and the
// component's settings, as "name=value" lines in three sections.
//
//   # comment
//   [order]
//   order_id=ORD-1001
//   [messages]
//   pur_badpayment=Your payment could not be authorised.
//   [component]
//   HostLocation=http://127.0.0.1:8080/cgi-bin/
//
// Names and values lose surrounding blanks; a value keeps any "=" after the first. Texts are in
// the ANSI code page.
#pragma once

#include <string>

#include "orderpipe/order_form.h"

namespace orderpipe {

struct OrderFile {
  TextPairs order;
  TextPairs messages;
  TextPairs component;
};

// False, with a message naming the line, for a file that cannot be read, a line outside the
// three sections, an unknown section or a line without "=" or name.
bool ParseOrderFile(const std::string& text, OrderFile* file, std::string* error);
bool ReadOrderFile(const std::string& path, OrderFile* file, std::string* error);

// The order form as "name=value" lines in its order, each purchase error as a line
// "_Purchase_Errors[i]=text"; line feeds and carriage returns inside a value are shown as "\n"
// and "\r".
std::string FormatOrderForm(const Dictionary& order);

}  // namespace orderpipe
