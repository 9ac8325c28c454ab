// The format-module host against the test modules: which modules link, the table and its log,
// PRINT with its batches until MORE is False, the listings and the refusals.
#include "foundation/tables/fmt_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ipc/resource_stubs.h"
#include "log_capture.h"
#include "platform/module.h"
#include "scratch_files.h"
#include "token_list_fixture.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

// Resource data as a resource file stores it.
std::string inverted(const std::string& text) {
  // Each byte becomes 255 minus itself, so applying the function twice gives the text back: 's' is
  // 0x73 and turns into 0x8C. The unsigned cast keeps characters above 0x7F from entering the
  // subtraction as negative values.
  std::string out;
  for (char c : text) out += static_cast<char>(255 - static_cast<unsigned char>(c));
  return out;
}

// These token numbers are the ones the test module writes as bare literals in run(), so a change
// here needs the same change there.
constexpr int16_t kMore = 9, kId = 118, kName = 119, kFormat = 151, kData = 153, kPrinter = 155,
                  kValue = 166, kDocument = 186, kCount = 196, kType = 229;

// Each test gets its own module directory, which starts empty, so a test sees just the modules it
// installs. A typical test calls install(), then link(), then the host functions, and reads back
// through journal() what the module was sent.
class FormatHost : public testing::Test {
 protected:
  FormatHost() : modules_(scratch_.path("modules")) {
    fs::create_directory(modules_);
    setenv("KESMOOR_FORMAT_DIR", modules_.c_str(), 1);
  }
  ~FormatHost() override {
    // The document goes before the modules, because ending it sends message 5 to the module that
    // owns the slot, and that code must still be loaded to delete its context.
    fmt_free_document(&document_);
    fmt_free_modules();
    unsetenv("KESMOOR_FORMAT_DIR");
  }

  // Copies a test module into the module directory with the given mode.
  void install(const std::string& name, fs::perms mode = fs::perms(0755)) {
    // copy_file fails on a target that exists, so a test can install a given module once. The mode
    // is set after the copy and replaces whatever mode the copy received.
    std::string target = modules_ + "/" + name + ".FMT";
    fs::copy_file(std::string(TEST_FORMAT_DIR) + "/" + name + ".FMT", target);
    fs::permissions(target, mode);
  }
  void install_all() {
    for (const char* name : {"TFMTUPS", "TFMTPAIR", "TFMTDHL", "TFMTBAD"}) install(name);
  }
  // The capture lives just for the link call, and log_ is replaced each time, so it holds the
  // lines of the latest link alone.
  void link(int16_t carrier) {
    LogCapture capture;
    fmt_link_modules(carrier);
    log_ = capture.texts();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    // The table carries no length; an entry with document number 0 ends it, and an empty table is
    // that entry alone.
    for (const FormatEntry* entry = fmt_table(); entry->document != 0; ++entry) all.emplace_back(entry->name);
    return all;
  }
  // The messages a linked module received since the last look.
  std::string journal(const std::string& name) {
    // Loading the file again reaches the instance the host has linked, so both see the same
    // journal. The text is copied into the returned string before the local module object is
    // destroyed, as the pointer belongs to the module's static storage.
    platform::Module module;
    if (!module.load(modules_ + "/" + name + ".FMT")) return "not loaded";
    auto* take = module.function<const char*()>("test_format_journal");
    return take != nullptr ? take() : "no journal";
  }

  // The order matters: the constructor builds modules_ from scratch_, so scratch_ has to be
  // declared first.
  ScratchFiles scratch_;
  std::string modules_;
  std::vector<std::string> log_;
  FormatDocument* document_ = nullptr;
};

TEST_F(FormatHost, LinksOnlyModulesOfTheHostsCarrier) {
  install_all();
  link(2);
  // The expected order follows the file names, TFMTPAIR before TFMTUPS, although install_all()
  // copies TFMTUPS first.
  EXPECT_EQ(names(), (std::vector<std::string>{"TFMTPAIR.1", "TFMTPAIR.2", "TFMTUPS.1", "TFMTUPS.2", "TFMTUPS.3"}))
      << "the carrier 9 module and the one with the wrong magic are passed over";
  // Linking again replaces the table instead of adding to it: the five entries of carrier 2 are
  // gone.
  link(9);
  EXPECT_EQ(names(), (std::vector<std::string>{"TFMTDHL.1"})) << "the wrong magic is passed over by every host";
}

TEST_F(FormatHost, ThreeExportsGiveThreeEntriesAndOnlyTheFirstGetsTheBinding) {
  install("TFMTUPS");
  // The process id in the namespace keeps test processes that run at the same time apart.
  setenv("OBJECT_NAMESPACE", ("fmt-host-" + std::to_string(getpid())).c_str(), 1);
  res_init(nullptr, 0);
  std::string file = scratch_.path("FORMS.RSC");
  // The explicit length 4 keeps the zero bytes of the header, at which a plain C string would end.
  // The text is what the module fetches as resource 77 on message 9.
  scratch_.write("FORMS.RSC", std::string("\x4d\x00\x06\x00", 4) + inverted("shared"));
  ASSERT_NE(res_log_file(file.c_str()), 0u);
  link(2);
  // The resource instance is needed just while linking, when message 9 hands it over. Shutting it
  // down here also sets up the second link below, which has none to pass.
  res_shutdown();
  const FormatEntry* table = fmt_table();
  ASSERT_EQ(names().size(), 3u);
  EXPECT_STREQ(table[0].name, "TFMTUPS.1");
  EXPECT_STREQ(table[2].name, "TFMTUPS.3");
  EXPECT_EQ(table[0].document, 21);
  EXPECT_EQ(table[1].document, 22);
  EXPECT_EQ(table[1].type, 2);
  EXPECT_EQ(table[3].document, 0) << "the table ends with document number 0";
  // Journal items read "ordinal:message". Message 9 comes once, to ordinal 1 and ahead of the
  // rest; then each ordinal gets 6 for its description and 8 for its variant.
  EXPECT_EQ(journal("TFMTUPS"), "1:9+binding:shared;1:6;1:8;2:6;2:8;3:6;3:8;")
      << "the module reads the host's resource file through the instance it adopted";
  link(2);
  // Message 9 is still sent, but with null host data, so the module notes no detail. With a
  // binding the fourth character would be '+' instead of ';'.
  EXPECT_EQ(journal("TFMTUPS").substr(0, 5), "1:9;1") << "no binding without a resource instance";
}

TEST_F(FormatHost, LogsEveryFormatWithItsVersionStampAndVariant) {
  install("TFMTPAIR");
  link(2);
  // An empty line and the heading come before one line for each of the two formats. The name in a
  // line comes from the module's answer to message 6, the variant from message 8.
  ASSERT_EQ(log_.size(), 4u);
  EXPECT_EQ(log_[0], "");
  EXPECT_EQ(log_[1], "Linking format modules... ");
  EXPECT_EQ(log_[2], "  TFMTPAIR.FMT  Version 3.1.93     #1 - Test Tag - Standard");
  EXPECT_EQ(log_[3], "  TFMTPAIR.FMT  Version 3.1.93     #2 - Test Tag Compact - Compact");
}

TEST_F(FormatHost, RefusesModulesThatGroupOrOthersMayWrite) {
  // One module has the group write bit and the other the write bit for others, so each bit is
  // shown to refuse by itself.
  install("TFMTUPS", fs::perms(0775));
  install("TFMTPAIR", fs::perms(0757));
  link(2);
  EXPECT_TRUE(names().empty());
  // TFMTUPS keeps its 0775, so the two names found below are both from TFMTPAIR.
  fs::permissions(modules_ + "/TFMTPAIR.FMT", fs::perms(0555));
  link(2);
  EXPECT_EQ(names().size(), 2u) << "a read-only module links";
}

TEST_F(FormatHost, LinksFromTheProgramsDirectoryWithoutTheSetting) {
  unsetenv("KESMOOR_FORMAT_DIR");
  EXPECT_EQ(fmt_module_directory(), platform::program_directory());
  install("TFMTUPS");
  link(2);
  EXPECT_TRUE(names().empty()) << "the module directory of the setting is not searched";
}

TEST_F(FormatHost, PrintAnswersBatchesUntilMoreIsFalse) {
  install("TFMTUPS");
  link(2);
  // Reading the journal empties it, which drops the messages of the link and leaves the later
  // comparison with those of the print alone.
  journal("TFMTUPS");
  TestList request, reply;
  // The format is asked for in lower case while the table holds TFMTUPS.2, so the lookup has to
  // ignore case.
  request.add(kFormat, "tfmtups.2").add(kPrinter, 1).add(kCount, 3);
  const uint8_t host_data[8] = {7, 1, 2, 3, 4, 5, 6, 8};
  EXPECT_EQ(fmt_print(&document_, request, reply, host_data, sizeof host_data), 0);
  EXPECT_EQ(reply.text(kData), "batch 1 of 3 host 7");
  EXPECT_EQ(reply.text(kMore), "True");
  ASSERT_NE(document_, nullptr);
  EXPECT_EQ(document_->host_data.size(), 8u) << "the host data is copied";

  for (int batch = 2; batch <= 3; ++batch) {
    TestList more;
    // No host data is passed here, so "host 7" in batches 2 and 3 comes from the copy kept in the
    // document.
    EXPECT_EQ(fmt_output(&document_, more), 0);
    EXPECT_EQ(more.text(kData), "batch " + std::to_string(batch) + " of 3 host 7");
    EXPECT_EQ(more.text(kMore), batch < 3 ? "True" : "False");
  }
  EXPECT_EQ(document_, nullptr) << "the last batch ends the document";
  // One validation, one build, three outputs for the count of 3, and one free sent by the host
  // itself after the batch with MORE False.
  EXPECT_EQ(journal("TFMTUPS"), "2:2;2:3;2:4;2:4;2:4;2:5;");
  TestList after;
  EXPECT_EQ(fmt_output(&document_, after), 3) << "MORE without a document";
}

TEST_F(FormatHost, AFirstBatchWithoutMoreEndsTheDocumentWithinPrint) {
  install("TFMTUPS");
  link(2);
  journal("TFMTUPS");
  TestList request, reply;
  // Without a count the module plans a single batch, and without host data it reports -1 as the
  // host value.
  request.add(kFormat, "TFMTUPS.1").add(kPrinter, 20);
  EXPECT_EQ(fmt_print(&document_, request, reply, nullptr, 0), 0);
  EXPECT_EQ(reply.text(kData), "batch 1 of 1 host -1");
  EXPECT_EQ(document_, nullptr);
  EXPECT_EQ(journal("TFMTUPS"), "1:2;1:3;1:4;1:5;");
}

TEST_F(FormatHost, PrintRefusals) {
  install("TFMTUPS");
  link(2);
  TestList unknown, reply;
  unknown.add(kFormat, "TFMTUPS.4").add(kPrinter, 1);
  EXPECT_EQ(fmt_print(&document_, unknown, reply, nullptr, 0), 59);
  EXPECT_EQ(document_, nullptr);

  TestList no_printer;
  no_printer.add(kFormat, "TFMTUPS.1");
  EXPECT_EQ(fmt_print(&document_, no_printer, reply, nullptr, 0), 85) << "the module's validation answers";
  EXPECT_EQ(document_, nullptr);
  // Both refused prints used this reply, so neither of them added an item.
  EXPECT_EQ(reply.items(), "");
}

TEST_F(FormatHost, AFailedBuildLeavesADocumentForTheCallerToEnd) {
  install("TFMTUPS");
  link(2);
  journal("TFMTUPS");
  TestList request, reply;
  // The module stores its context in the slot before it looks at VALUE, so status 45 comes back
  // with memory that is still to be freed by message 5.
  request.add(kFormat, "TFMTUPS.3").add(kPrinter, 1).add(kValue, "FAIL");
  EXPECT_EQ(fmt_print(&document_, request, reply, nullptr, 0), 45);
  ASSERT_NE(document_, nullptr);
  EXPECT_NE(document_->slot, nullptr) << "the module kept its context in the slot";
  fmt_free_document(&document_);
  EXPECT_EQ(document_, nullptr);
  EXPECT_EQ(journal("TFMTUPS"), "3:2;3:3;3:5;");
  fmt_free_document(&document_);  // none: no effect
}

TEST_F(FormatHost, ANewPrintEndsTheDocumentBeforeIt) {
  install("TFMTUPS");
  link(2);
  TestList first, second, reply, reply2;
  first.add(kFormat, "TFMTUPS.1").add(kPrinter, 1).add(kCount, 2);
  second.add(kFormat, "TFMTUPS.2").add(kPrinter, 1).add(kCount, 2);
  // A count of 2 leaves MORE True after the first batch, so the document stays open for the second
  // print to end.
  ASSERT_EQ(fmt_print(&document_, first, reply, nullptr, 0), 0);
  journal("TFMTUPS");
  ASSERT_EQ(fmt_print(&document_, second, reply2, nullptr, 0), 0);
  // The free of the first document comes before the validation of the second, so a request that
  // validation refuses has already cost the caller the earlier document.
  EXPECT_EQ(journal("TFMTUPS"), "1:5;2:2;2:3;2:4;");
  // Clearing just sets the pointer to null, so the document is kept here and put back for the
  // destructor to free.
  FormatDocument* kept = document_;
  fmt_clear_document(&document_);  // a connection's start sets none without ending
  EXPECT_EQ(document_, nullptr);
  document_ = kept;
}

TEST_F(FormatHost, QueryAndListPrint) {
  install("TFMTUPS");
  link(2);
  TestList good, bad, unknown, reply, reply2, reply3;
  good.add(kFormat, "TFMTUPS.1").add(kPrinter, 1);
  // 10000 is one above the highest printer number the module accepts.
  bad.add(kFormat, "TFMTUPS.1").add(kPrinter, 10000);
  unknown.add(kFormat, "NOPE.1");
  EXPECT_EQ(fmt_query_print(good, reply), 0);
  EXPECT_EQ(reply.text(kValue), "True");
  // The module's refusal 85 is not passed on: the query succeeds and says "False" in the reply. An
  // unknown format, in contrast, fails the call itself with 59.
  EXPECT_EQ(fmt_query_print(bad, reply2), 0);
  EXPECT_EQ(reply2.text(kValue), "False");
  EXPECT_EQ(fmt_query_print(unknown, reply3), 59);

  TestList list_reply;
  int host = 1;
  EXPECT_EQ(fmt_list_print(good, list_reply, &host), 0);
  // "with host data" shows that the pointer given to the host reached the module.
  EXPECT_EQ(list_reply.items(), "119=Closed day;118=with host data;");
  EXPECT_EQ(fmt_list_print(unknown, list_reply, &host), 59);
}

TEST_F(FormatHost, EnumDocumentListsEachDocumentNumberOnce) {
  install("TFMTUPS");
  install("TFMTPAIR");
  link(2);
  TestList reply;
  EXPECT_EQ(fmt_enum_documents(reply), 0);
  // Both TFMTPAIR formats have document 30, which appears once and comes first because the table
  // follows the file names.
  EXPECT_EQ(reply.texts(kId), (std::vector<std::string>{"30", "21", "22", "23"}));
  EXPECT_EQ(reply.texts(kName)[0], "Test Tag") << "described by its first format";
  EXPECT_EQ(reply.texts(kType), (std::vector<std::string>{"1", "1", "2", "3"}));
  EXPECT_EQ(reply.text(165, 3), "TESTSCRIPT");
}

TEST_F(FormatHost, EnumStockListsEachStockOnce) {
  install("TFMTPAIR");
  link(2);
  TestList reply;
  EXPECT_EQ(fmt_enum_stocks(reply), 0);
  // Each of the two formats reports stocks 7 and 1030 (1000 plus document 30), so four reports
  // become two entries. The host also puts 118 first, while the module adds 119 and 177 ahead of
  // it.
  EXPECT_EQ(reply.items(),
            "118=7;119=Stock 7;177=PLAIN;53=11.000;89=8.500;"
            "118=1030;119=Stock 1030;177=FORM;53=11.000;89=8.500;");
}

TEST_F(FormatHost, EnumFormatListsTheVariantsOfADocument) {
  install("TFMTPAIR");
  install("TFMTUPS");
  link(2);
  TestList request, reply;
  request.add(kDocument, 30);
  EXPECT_EQ(fmt_enum_formats(request, reply), 0);
  EXPECT_EQ(reply.items(), "118=TFMTPAIR.1;119=Standard;118=TFMTPAIR.2;119=Compact;");
  TestList none, reply2;
  none.add(kDocument, 99);
  // A document number that no linked format has gives 144, not an empty list with status 0.
  EXPECT_EQ(fmt_enum_formats(none, reply2), 144);
}

TEST_F(FormatHost, IdListedMatchesOnlyIdItems) {
  TestList list;
  // The 5 sits under the name token and so must not match, and the "x" is an id item that holds no
  // number.
  list.add(kName, "5").add(kId, 6).add(kId, "x");
  EXPECT_EQ(fmt_id_listed(6, list), 1);
  EXPECT_EQ(fmt_id_listed(5, list), 0);
  EXPECT_EQ(fmt_id_listed(0, list), 1) << "a text item reads as 0";
}

}  // namespace
}  // namespace foundation
