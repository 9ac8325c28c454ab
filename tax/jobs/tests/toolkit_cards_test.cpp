// The load jobs run on cards that the toolkit library wrote: toolkit.so bound by name as the job
// windows bind it, SETTAXLOADPARMS and SETPRDLOADPARMS writing parm021 and parm006 into the
// test's QLTIN, then TAX021 and TAX006 reading them.
//
// The library keeps the directories it has read for as long as it is loaded, so one test holds
// both jobs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "jobs.h"
#include "keyed_records.h"
#include "platform/module.h"

namespace jobtests {
namespace {

using SetStates = std::uint8_t(std::int32_t count, char* states, char flag);
using SetProducts = std::uint8_t(char all, char range, std::int32_t code_count, const char* codes,
                                 std::int32_t state_count, char* states, char flag);

std::string lines(const std::vector<Line>& records) {
  std::string text;
  for (const Line& l : records) text += l.str() + "\n";
  return text;
}

Line master(const std::string& state) {
  return Line(200).at(1, state).at(3, "1").at(11, "STATE " + state).at(41, "000101").at(47, "06250").at(52, "06250")
      .at(57, "00000").at(62, "780101").at(68, "000000000000000");
}

Line product(const std::string& code, const std::string& state) {
  return Line(121).at(1, code).at(6, state).at(8, "1").at(23, "06250").at(28, "06000").at(33, "240101")
      .at(39, std::string(52, '0')).at(101, "GROCERIES").at(113, "NNNTTTT");
}

class ToolkitCards : public JobTest {};

TEST_F(ToolkitCards, TheLoadsRunOnTheCardsOfTheToolkitLibrary) {
  const char* bin = std::getenv("BIN_DIR");
  platform::Module toolkit;
  ASSERT_TRUE(toolkit.load(std::string(bin != nullptr ? bin : ".") + "/toolkit.so")) << platform::module_error();
  auto* set_tax_load = toolkit.function<SetStates>("SETTAXLOADPARMS");
  auto* set_product_load = toolkit.function<SetProducts>("SETPRDLOADPARMS");
  ASSERT_NE(set_tax_load, nullptr);
  ASSERT_NE(set_product_load, nullptr);
  put("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n");

  // Only California: the card names the other two states to leave out.
  char states[125];
  std::memset(states, ' ', sizeof states);
  std::memcpy(states, "05", 2);
  ASSERT_EQ(set_tax_load(1, states, 'I'), 1);
  put("newmast", lines({master("05"), master("06"), master("33")}));
  platform::RecordingWindow tax021;
  ASSERT_EQ(qltinstl::run_tax021(&tax021), 1u);
  ASSERT_FALSE(tax021.boxes().empty());
  EXPECT_EQ(tax021.boxes()[0].text, "TAX021 EXCLUDED THE FOLLOWING STATE(s):\n CO, NY  ");
  const std::vector<std::string> masters = keyed_records((out_dir() / "taxstpf").string());
  ASSERT_EQ(masters.size(), 1u);

  // Every state but Colorado: the card names the two to load.
  std::memset(states, ' ', sizeof states);
  std::memcpy(states, "CO", 2);
  ASSERT_EQ(set_product_load('N', ' ', 0, "", 1, states, 'E'), 1);
  EXPECT_EQ(states[2], '\0');
  put("prodseq", lines({product("00100", "05"), product("00100", "06"), product("00100", "33")}));
  platform::RecordingWindow tax006;
  ASSERT_EQ(qltinstl::run_tax006(&tax006), 1u);
  const std::vector<std::string> products = keyed_records((out_dir() / "prdstpf").string());
  ASSERT_EQ(products.size(), 2u);
  for (const std::string& record : products) EXPECT_NE(record.find("00100"), std::string::npos);
}

}  // namespace
}  // namespace jobtests
