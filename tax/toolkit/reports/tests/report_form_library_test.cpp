// The report form over the real toolkit library, bound by name from beside the test program, in
// a scratch configuration: parm030 written by SETAUDITRPTPARMS opens as stored, is edited and
// saved on closing, and reads back through GETAUDITRPTPARMS; a detail audit card goes through the
// library's 268-character record and back; missing cards and missing input files; and a listing
// printed to a PDF file that poppler's tools read.
//
// The library keeps the directories it read for the life of the process, so the process has one
// configuration.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "qt_printer.h"
#include "report_form_fixture.h"
#include "shell/bound_export.h"
#include "shell/text_file.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

using SetAudit = uint8_t(char, const char*, const char*, char, char, char, char, char, char, char, char, char, char,
                         const char*, int32_t, char*, char);
using GetAudit = uint8_t(char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*,
                         char*, int32_t*, char*, char*);
using DetailCard = uint8_t(char*);

// Drives the report form, its card store and its printer against the library's exports, checking
// each save both on the form and in the stored card. Configuration builds the directories,
// settings file, state file and environment once, and the fixture takes hold of it before anything
// else. Each test then opens a form with Open, works it through Click, Change and the state lists,
// and closes or saves it. Message boxes land in owner_, which also hands back scripted answers.
// Card files outlive a test, so a test that needs a card or input file absent removes it first.
class Configuration {
 public:
  // The function-local static is built on the first call and shared by later tests; its destructor
  // runs at process exit.
  static const Configuration& Use() {
    static const Configuration configuration;
    return configuration;
  }
  std::string dir(const char* name) const { return root_ + "/" + name; }
  ~Configuration() {
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  Configuration() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // literal.
    char pattern[] = "/tmp/report-form-library-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* name : {"windows", "registry", "pipes", "in", "out", "temp", "audit", "toolkitout", "exe"})
      fs::create_directories(dir(name));
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before anything reads them.
    std::ofstream(dir("windows") + "/QLTTAX.INI")
        << "[QLTTAX]\nQLTIN=" << dir("in") << "\nQLTOUT=" << dir("out") << "\nQLTTEMP=" << dir("temp")
        << "\nQLTAUDIT=" << dir("audit") << "\n[TOOLKIT]\nTOOLKITOUT=" << dir("toolkitout")
        << "\nTOOLKITEXE=" << dir("exe") << "\n";
    // Each line is a two-digit number, a two-letter code and the name: 33NYNEW YORK is 33, NY, NEW
    // YORK.
    std::ofstream(dir("in") + "/taxstapd") << "01ALALABAMA\n02AKALASKA\n04AZARIZONA\n05CACALIFORNIA\n06COCOLORADO\n"
                                              "10FLFLORIDA\n33NYNEW YORK\n44TXTEXAS\n47WAWASHINGTON\n";
    // The last argument overwrites values inherited from the caller's environment. These have to
    // be set before the first call into the library.
    setenv("WINDIR", dir("windows").c_str(), 1);
    setenv("REGISTRY_DIR", dir("registry").c_str(), 1);
    setenv("PIPE_DIR", dir("pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
  }
  std::string root_;
};

// Runs a shell command and returns its standard output. The exit status is dropped and a failed
// popen gives an empty string, so callers must check the text itself.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    pclose(pipe);
  }
  return output;
}

class ReportFormLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt picks its platform plugin when the application object is made, so this must come first;
    // offscreen lets the tests run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, which therefore have to live as long as it
    // does.
    static int argc = 1;
    static char name[] = "report_form_library_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }
  ReportFormLibraryTest() : config_(Configuration::Use()) {}

  // Makes the form anew over the same state, cards and owner window, so boxes from an earlier form
  // stay in owner_. A reference returned by an earlier call no longer stands for a live form.
  // 12000 by 9000 is 800 by 600 pixels at 15 units each.
  ReportForm& Open(int16_t kind) {
    state_.CurrentScreen = kind;
    form_.reset();
    form_.emplace(host_, ReportFormServices{cards_, &printer_}, &owner_);
    form_->Load(12000, 9000);
    form_->Activate();
    return *form_;
  }
  std::string In(const char* name) const { return config_.dir("in") + "/" + name; }
  // Finds a library function by name. The lookup can't check the signature, so Function must match
  // the export exactly. On failure it records why and returns null, hence the ASSERT_NE before
  // each call.
  template <typename Function>
  Function* Export(const char* name) {
    std::string why;
    auto* function = shell::BoundFunction<Function>("toolkit", name, why);
    EXPECT_NE(function, nullptr) << why;
    return function;
  }
  // Gives the selected codes in list order, passing over entries for which after_blanks() is
  // false, so expected vectors need no filler.
  std::vector<std::string> Selected() const {
    std::vector<std::string> codes;
    for (const shell::StateEntry& entry : form_->states().SelectedStates)
      if (entry.AlphaCode.after_blanks()) codes.push_back(entry.AlphaCode.str());
    return codes;
  }
  // Expects six texts, month, day and year of the from date and then of the to date; fewer would
  // read past the vector. 02, 01, 2005 is stored as 20050201.
  void TypeDates(ReportForm& form, const std::vector<std::string>& texts) {
    const char* boxes[] = {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"};
    for (size_t i = 0; i < 6; ++i) form.Change(boxes[i], texts[i]);
  }
  // Marks the available state of that code.
  void Mark(ReportForm& form, const char* code) {
    for (size_t i = 0; i < state_.StateTable.size(); ++i) {
      if (state_.StateTable[i].AlphaCode.view() != code) continue;
      // The table index is used as the row to click, which holds only with the list scrolled to
      // its top.
      form.states().ScrollAvailable(0, 0);
      form.states().ClickAvailable(static_cast<int>(i));
      return;
    }
    // Fails the test with the code that was not found, but does not stop it.
    ADD_FAILURE() << code;
  }

  // The order of these members matters: pdf_ is built from config_ and printer_ from pdf_, while
  // form_ comes last so that it is destroyed before the host, cards, printer and owner it was
  // given.
  const Configuration& config_;
  shell::ShellState state_;
  testing::ReportHost host_{state_};
  ToolkitReportCards cards_;
  platform::RecordingWindow owner_;
  std::string pdf_ = config_.dir("toolkitout") + "/listing.pdf";
  shell_qt::QtListingPrinter printer_{pdf_};
  std::optional<ReportForm> form_;
};

TEST_F(ReportFormLibraryTest, AnAuditCardOpensAsStoredAndIsSavedOnClosing) {
  // The export takes a plain char pointer, so the codes sit in a writable, zero-filled array. They
  // are stored out of order to show that the form sorts them.
  char states[125] = "NYCA";
  auto* set = Export<SetAudit>("SETAUDITRPTPARMS");
  ASSERT_NE(set, nullptr);
  // The arguments come in the order of the read-back below: compressed print, dates, date type,
  // division, detail, rounding, summary, the five tax codes, company, state count, codes and flag.
  // A nonzero result is success.
  ASSERT_NE(set('Y', "20040101", "20041231", 'T', ' ', 'E', 'Y', 'L', 'S', ' ', 'R', ' ', 'C', "ACME", 2, states, 'I'), 0);

  ReportForm& form = Open(kTransactionAuditReport);
  ASSERT_EQ(form.LoadStatus, shell::kSuccess) << state_.ErrorMessage;
  EXPECT_TRUE(owner_.boxes().empty());
  const shell::FormControls& c = form.controls();
  // Each control follows from one letter stored above: T gives obtnTransDate, E obtnExtraDetail
  // and L obtnLocation.
  EXPECT_TRUE(c.set("obtnTransDate"));
  EXPECT_EQ(c.Find("tbxFromYear")->caption + c.Find("tbxFromMonth")->caption + c.Find("tbxFromDay")->caption, "20040101");
  EXPECT_EQ(c.Find("tbxToYear")->caption + c.Find("tbxToMonth")->caption + c.Find("tbxToDay")->caption, "20041231");
  EXPECT_TRUE(c.set("obtnExtraDetail"));
  EXPECT_TRUE(c.set("obtnLocation"));
  for (const char* box : {"chkCompPrint", "chkRound", "chkSalesUseTax", "chkRentalTax", "chkConUse", "chkIncludeCompanyID"})
    EXPECT_TRUE(c.set(box)) << box;
  for (const char* box : {"chkDivSummary", "chkUseTax", "chkService"}) EXPECT_FALSE(c.set(box)) << box;
  EXPECT_TRUE(c.set("obtnSelectStates"));
  EXPECT_EQ(Selected(), (std::vector<std::string>{"CA", "NY"}));
  // Filling the controls from a card must not count as an edit, or closing would ask to save.
  EXPECT_FALSE(state_.RecordChanged);

  // New dates and one more state, then closing with Yes.
  form.Click("obtnInvoiceDate");
  TypeDates(form, {"02", "01", "2005", "03", "31", "2005"});
  Mark(form, "TX");
  form.Click("btnAddStates");
  form.Click("chkService");
  // The answer has to be queued before QueryUnload, which asks whether to save and writes the card
  // on Yes.
  owner_.script_answers({platform::IDYES});
  ASSERT_TRUE(form.QueryUnload()) << state_.ErrorMessage;
  form.Unload();

  char compressed, date_type, division, detail, rounded, summary, sales, use, rental, service, consumer, flag;
  // Each buffer has one zeroed byte beyond its field, 8 characters for a date and 20 for the
  // company, so it stays terminated.
  char from[9] = {}, to[9] = {}, company[21] = {}, codes[125] = {};
  int32_t count = 0;
  auto* get = Export<GetAudit>("GETAUDITRPTPARMS");
  ASSERT_NE(get, nullptr);
  ASSERT_NE(get(&compressed, from, to, &date_type, &division, &detail, &rounded, &summary, &sales, &use, &rental,
                &service, &consumer, company, &count, codes, &flag),
            0);
  EXPECT_EQ(std::string({compressed, date_type, division, detail, rounded, summary, sales, use, rental, service,
                         consumer, flag}),
            "YI EYLS RVCI");
  EXPECT_EQ(std::string(from, 8), "20050201");
  EXPECT_EQ(std::string(to, 8), "20050331");
  EXPECT_EQ(std::string(company, 20), "ACME                ");
  // The two stored states plus TX, written in alphabetical order.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(codes, 6), "CANYTX");
}

TEST_F(ReportFormLibraryTest, AMissingCardGivesItsMessageAndTheDefaults) {
  // An earlier test may have saved this card in the shared directory; removing a file that isn't
  // there is no error.
  fs::remove(In("parm030"));
  ReportForm& form = Open(kTransactionAuditReport);
  EXPECT_EQ(form.LoadStatus, kParametersDefaulted);
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            In("parm030") + " does not exist.\r\nIt will be created when you save the current settings.");
  EXPECT_EQ(owner_.boxes()[0].caption, "Reports");
  EXPECT_EQ(owner_.boxes()[0].style, 64u);
  // A missing card leaves the form open with defaults, whereas a missing input file of a code
  // report asks for it to close.
  EXPECT_FALSE(form.close_requested());
  EXPECT_TRUE(form.controls().set("obtnAllDates"));
  EXPECT_TRUE(form.controls().set("obtnAllStates"));
  EXPECT_TRUE(form.controls().set("obtnDetail"));
  EXPECT_TRUE(form.controls().set("obtnCustLoc"));
  EXPECT_FALSE(form.controls().enabled("tbxFromMonth"));
}

TEST_F(ReportFormLibraryTest, ADetailAuditCardGoesThroughTheLibrarysRecordAndBack) {
  fs::remove(In("parm032"));
  ReportForm& form = Open(kDetailAuditReport);
  ASSERT_EQ(form.LoadStatus, kParametersDefaulted);
  form.Click("obtnFiscalDate");
  TypeDates(form, {"01", "15", "2004", "06", "30", "2004"});
  form.Click("chkSalesUseTax");
  form.Click("chkService");
  form.Click("chkDivSummary");
  form.Click("chkIncludeCompanyID");
  form.SetCompanyID("ACME");
  form.Click("obtnSelectStates");
  // Marked NY first, yet the card and the reopened form list AZ first.
  Mark(form, "NY");
  Mark(form, "AZ");
  form.Click("btnAddStates");
  form.SetReptParm("INV-0042", ' ', "", "", "", "");
  owner_.script_answers({platform::IDYES});
  ASSERT_TRUE(form.QueryUnload()) << state_.ErrorMessage;
  form.Unload();

  std::vector<std::string> lines;
  ASSERT_EQ(shell::ReadTextLines(In("parm032"), lines), 0);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& card = lines[0];
  ASSERT_EQ(card.size(), kDetailRecordLength) << card;
  // TAX032, the from date 20040115, the to date 20040630, F for fiscal date and Y for the division
  // summary: 6 + 8 + 8 + 1 + 1 = 24 characters.
  EXPECT_EQ(card.substr(0, 24), "TAX0322004011520040630FY");
  // Five places for sales, use, rental, service and consumer use; an unchecked tax leaves its
  // place blank.
  EXPECT_EQ(card.substr(31, 5), "S  V ");
  EXPECT_EQ(card.substr(36, 20), "ACME                ");
  EXPECT_EQ(card.substr(76, 20), "INV-0042            ");
  // Three blanks where the ALL mark would stand, then the codes in pairs from offset 143.
  EXPECT_EQ(card.substr(140, 7), "   AZNY");
  EXPECT_EQ(card[267], 'I');

  char record[kDetailRecordLength + 1] = {};
  auto* get = Export<DetailCard>("GETTAX032PARMS");
  ASSERT_NE(get, nullptr);
  ASSERT_NE(get(record), 0);
  // The library hands back the file's line unchanged, trailing fields and blanks included.
  EXPECT_EQ(std::string(record, kDetailRecordLength), card);

  // owner_ still holds the box from the first load, so the reopening is checked against this
  // count.
  const size_t boxes = owner_.boxes().size();
  ReportForm& again = Open(kDetailAuditReport);
  ASSERT_EQ(again.LoadStatus, shell::kSuccess) << state_.ErrorMessage;
  EXPECT_EQ(owner_.boxes().size(), boxes);
  EXPECT_TRUE(again.controls().set("obtnFiscalDate"));
  EXPECT_TRUE(again.controls().set("chkDivSummary"));
  EXPECT_TRUE(again.controls().set("chkService"));
  EXPECT_EQ(Selected(), (std::vector<std::string>{"AZ", "NY"}));
  std::string second, third;
  again.GetRptParms(second, third);
  // The query sits at 76 in the card but at 47 here: 7 characters of card name, 20 of company and
  // 20 more come before it.
  EXPECT_EQ(second.substr(47, 20), "INV-0042            ");
  // Saved again untouched, the query stays on the card.
  again.Click("chkRentalTax");
  ASSERT_EQ(again.WriteReportParms(), shell::kSuccess) << state_.ErrorMessage;
  ASSERT_EQ(shell::ReadTextLines(In("parm032"), lines), 0);
  EXPECT_EQ(lines[0].substr(76, 20), "INV-0042            ");
  // Rental takes the third place, between the blank use code and the service code.
  EXPECT_EQ(lines[0].substr(31, 5), "S RV ");
}

TEST_F(ReportFormLibraryTest, TheCodeReportsRefuseAMissingInputFile) {
  struct Case {
    int16_t kind;
    const char* file;
  };
  for (const Case c : {Case{kJurisdictionCodeReport, "taxjurcd"}, Case{kReasonCodeReport, "taxsrcpd"}}) {
    SCOPED_TRACE(c.file);
    fs::remove(In(c.file));
    const size_t boxes = owner_.boxes().size();
    ReportForm& form = Open(c.kind);
    EXPECT_EQ(form.LoadStatus, shell::kNotFoundOrEmpty);
    ASSERT_EQ(owner_.boxes().size(), boxes + 1);
    EXPECT_EQ(owner_.boxes().back().text, std::string("Unable to open required input file:\r\n") + In(c.file));
    EXPECT_EQ(owner_.boxes().back().style, 16u);
    EXPECT_TRUE(form.close_requested());

    // One line of any text is enough for the load. The temporary stream closes here, before Open
    // looks for the file.
    std::ofstream(In(c.file)) << "x\n";
    EXPECT_EQ(Open(c.kind).LoadStatus, shell::kSuccess);
    // Asks form_ and not form, whose object the second Open has destroyed.
    EXPECT_FALSE(form_->close_requested());
  }
}

// Printed to PDF: a form feed on the first two lines starts no page, a later one does, and the
// form feed itself is not printed.
TEST_F(ReportFormLibraryTest, AListingPrintsToPdfPageByPage) {
  const std::string listing = config_.dir("toolkitout") + "/tax030.0";
  std::ofstream(listing) << "\fTAX030 HEADING ONE\nFIRST LINE\n\fTAX030 HEADING TWO\nSECOND LINE\n"
                            "THIRD LINE\n\fTAX030 HEADING THREE\nLAST LINE\n";
  ReportForm& form = Open(kTransactionAuditReport);
  // Removed first so that the file found afterwards is known to come from this print.
  fs::remove(pdf_);
  ASSERT_EQ(form.PrintReportFile(listing), shell::kSuccess) << state_.ErrorMessage;
  ASSERT_TRUE(fs::exists(pdf_));
  const std::string info = Output("pdfinfo '" + pdf_ + "'");
  int pages = 0;
  const size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  // The blank in the format matches however many spaces pdfinfo puts before the number.
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Pages: %d", &pages), 1) << info;
  EXPECT_EQ(pages, 3);
  const std::string text = Output("pdftotext -layout '" + pdf_ + "' -");
  // pdftotext ends each page with a form feed.
  std::vector<std::string> printed;
  std::stringstream split(text);
  // The text ends with a form feed, after which getline finds nothing more, so no empty last page
  // is added.
  for (std::string page; std::getline(split, page, '\f');) printed.push_back(page);
  ASSERT_GE(printed.size(), 3u) << text;
  EXPECT_NE(printed[0].find("HEADING ONE"), std::string::npos) << printed[0];
  EXPECT_NE(printed[0].find("FIRST LINE"), std::string::npos) << printed[0];
  EXPECT_EQ(printed[0].find("HEADING TWO"), std::string::npos) << printed[0];
  EXPECT_NE(printed[1].find("HEADING TWO"), std::string::npos) << printed[1];
  // THIRD LINE is still on page two, so the break comes from the form feed and not from a line
  // count.
  EXPECT_NE(printed[1].find("THIRD LINE"), std::string::npos) << printed[1];
  EXPECT_NE(printed[2].find("LAST LINE"), std::string::npos) << printed[2];
  // One for each page from pdftotext; a form feed printed as a character would raise the count.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')), 3u);
}

}  // namespace
}  // namespace reports
