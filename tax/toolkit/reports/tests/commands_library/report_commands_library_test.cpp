// The report form's commands end to end over the real libraries in a scratch configuration:
// QLTTAX.so computes two lines with audit on, the transaction audit report is set to a date range
// and two states and run through QLTREPRT (its card written under the lock, the listings
// tax030.0 and tax030.1), printed to a PDF file that poppler's tools read page by page; the
// company picker lists NEXBASE's company masters; the TAX032 dialog's invoice ID is saved into
// the library's 268-character record and restored when the dialog is shown again.
//
// The libraries keep the directories they read for the life of the process, so the process has
// one configuration, made once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <optional>
#include <sstream>

#include "masters/job_kit/job_exports.h"
#include "platform/module.h"
#include "engine/qlttax.h"
#include "qt_printer.h"
#include "report_form_fixture.h"
#include "reports/report_commands.h"
#include "shell/bound_export.h"
#include "shell/report_lock.h"
#include "taxdata/testing/fixture_builder.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

// An unset BIN_DIR gives the current directory. The result has no closing slash, so callers add
// their own before a file name.
std::string BinDir() {
  const char* bin = std::getenv("BIN_DIR");
  return bin != nullptr ? bin : ".";
}

// A file that cannot be opened gives an empty string and no error, so the printing test asserts
// that a listing exists before it reads and compares it.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The listing without its page heads' run times: two runs may fall in different seconds.
std::string WithoutRunTimes(const std::string& listing) {
  // Built once, on the first call. A head with "Run 01/15/2024 at 10:05:33" becomes "Run <time>",
  // while the rest of the line still has to match.
  static const std::regex stamp("Run [0-9/]+ at [0-9:]+");
  return std::regex_replace(listing, stamp, "Run <time>");
}

// Collects standard output only and drops the command's exit status. A tool that cannot be run
// therefore shows up as empty or unexpected text, which the caller's checks on the text must
// catch.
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

// Cuts or pads to exactly the given width, as the fixed-width records hold their text: Field("HQ",
// 13) is "HQ" and eleven blanks.
std::string Field(const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// Fills a fixed field with blanks and lays the text over its start. N comes from the array itself,
// so longer text is cut at the field's end, and no terminating zero is written.
template <std::size_t N>
void PutText(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::min(std::strlen(text), N));
}

// One line of 100.00 in state 05 through QLTTAXCALC with audit on; true when computed.
bool Calculate(const char* invoice) {
  platform::Module engine;
  if (!engine.load(BinDir() + "/QLTTAX.so")) return false;
  auto* open = engine.function<decltype(QLTTAXOPEN)>("QLTTAXOPEN");
  auto* close = engine.function<decltype(QLTTAXCLOSE)>("QLTTAXCLOSE");
  auto* calc = engine.function<decltype(QLTTAXCALC)>("QLTTAXCALC");
  // The checks stop at the first failure, so open() is called only when all three functions were
  // found, and nothing is left open when one is missing.
  if (!open || !close || !calc || open() != 1) return false;
  alignas(8) CalcAddressRec address;
  std::memset(&address, ' ', sizeof address);
  PutText(address.state_code, "05");
  PutText(address.zip_code, "90001");
  alignas(8) ShortAmountsRec amounts = {};
  amounts.gross_amount = 100.0;
  alignas(8) CalcProductRec product;
  std::memset(&product, ' ', sizeof product);
  product.calc_type = 'G';
  // The blanks put in above are bytes of 0x20, not zero. The numeric and flag fields must be set
  // one by one, or a blank would be read as a set flag.
  product.credit_flag = 0;
  product.item_count = 1;
  product.no_tax_all = 0;
  std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
  product.exempt_all = 0;
  std::memset(product.level_exempt, 0, sizeof product.level_exempt);
  alignas(8) CalcCustomerRec customer;
  std::memset(&customer, ' ', sizeof customer);
  PutText(customer.invoice_date, "20240115");
  PutText(customer.invoice_number, invoice);
  // Audit makes the engine record the line. The transaction audit report is later expected to list
  // it under this invoice number.
  customer.audit_flag = 'Y';
  alignas(8) ShortCodesRec codes = {};
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};
  const bool computed = calc(&address, &amounts, &product, nullptr, &customer, &codes, &taxes, &rates) == 1;
  // close() stands on the left so that it runs even when the calculation failed; the other way
  // round, && would skip it.
  return close() == 1 && computed;
}

// Holds the scratch directories and everything put in them. A constructor cannot use gtest's fatal
// assertions, so the first steps that fail leave a text in failure_, which SetUp requires to be
// empty for each test.
class Configuration {
 public:
  // Built on the first call and destroyed when the process exits. The fixture calls it before
  // anything loads a library in this process.
  static const Configuration& Use() {
    static const Configuration configuration;
    return configuration;
  }
  std::string dir(const char* name) const { return root_ + "/" + name; }
  std::string in(const char* name) const { return dir("in") + "/" + name; }
  const std::string& failure() const { return failure_; }
  // Uses the overload that takes an error code, because an exception must not leave a destructor
  // at process exit.
  ~Configuration() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  // The order matters: directories, INI file and environment first, then the input files, then the
  // tax files, then the TAX021 job that loads the rate, and last the engine, which needs that rate
  // to compute its lines.
  Configuration() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/report-commands-library-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* name : {"windows", "registry", "pipes", "in", "out", "temp", "toolkitout", "exe", "work"})
      fs::create_directories(dir(name));
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before any library or job reads it.
    std::ofstream(dir("windows") + "/QLTTAX.INI")
        << "[QLTTAX]\nQLTIN=" << dir("in") << "\nQLTOUT=" << dir("out") << "\nQLTTEMP=" << dir("temp")
        << "\nQLTAUDIT=" << dir("out") << "\n[TOOLKIT]\nTOOLKITOUT=" << dir("toolkitout")
        << "\nTOOLKITEXE=" << dir("exe") << "\n";
    // Set in this process so that both the job started by std::system and the forked child inherit
    // it.
    setenv("WINDIR", dir("windows").c_str(), 1);
    setenv("REGISTRY_DIR", dir("registry").c_str(), 1);
    setenv("PIPE_DIR", dir("pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
    const std::string none(100, 'N');
    const std::pair<const char*, std::string> inputs[] = {
        {"taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n44TXTEXAS\n"},
        {"taxcuspd", "05ABCDEF\n"},
        {"taxfrtpd", none + "\n"},
        {"taxprizp", none + "\n"},
        {"taxbyitm", none + "\n"},
        {"taxrntpd", std::string(100, ' ') + "\n"},
        {"taxvalzp", "059000096199\n"},
        {"taxexczp", ""},
        {"taxjurpd", "050102030405\n"},
        {"nexdesc", "00No nexus\n01Nexus in the state only\n"},
        {"txlocadm", "0405\n"},
        {"txnexadm", "05043OAKLAND\n"},
        {"proddesc", "  00100                GENERAL MERCHANDISE\n  00200                CLOTHING\n"},
        {"parm021", "TAXLOAD" + std::string(127, ' ') + "\n"},
    };
    // Each stream closes at the end of its pass. An empty text, as for taxexczp, still creates the
    // file.
    for (const auto& [name, text] : inputs) std::ofstream(in(name), std::ios::binary) << text;
    // State 05 at 6.25 % from 1990, loaded by TAX021.
    std::string master(200, ' ');
    // Offsets count from 0 and column 0 stays blank. "05" fills 1 and 2, and the rate 06250 fills
    // 47 to 51, right before the next field at 52. A longer text would run into its neighbour.
    const std::pair<size_t, const char*> fields[] = {{1, "05"},     {3, "1"},      {11, "State 05"},
                                                     {37, "0000"},  {41, "900101"}, {47, "06250"},
                                                     {52, "00000"}, {57, "00000"}, {62, "780101"},
                                                     {68, "000000000000000"}, {83, "10000"}};
    // Replaces as many characters as it writes, so the record keeps its 200 characters.
    for (const auto& [at, text] : fields) master.replace(at, std::strlen(text), text);
    std::ofstream(in("newmast"), std::ios::binary) << master << "\n";
    if (!taxdata::testing::TaxFixture().write(dir("out"))) {
      failure_ = "the tax files were not written";
      return;
    }
    // The nexus database the toolkit's dialogs read lies in TOOLKITOUT.
    taxdata::testing::TaxFixture nexus;
    // Three profiles for two companies. The picker test expects ACME and ZEBRA once each, and the
    // detail test expects the locations HQ and MAIN; WEST, the one added with false, is in neither
    // list.
    nexus.add(taxdata::testing::profile("ACME", "HQ", true)).add(taxdata::testing::profile("ACME", "WEST", false));
    nexus.add(taxdata::testing::profile("ZEBRA", "MAIN", true));
    if (!nexus.write(dir("toolkitout"))) {
      failure_ = "the nexus database was not written";
      return;
    }
    // The job runs inside the work directory, and both its output streams go to taxjob.out there,
    // which becomes the failure text if the job returns anything but 0.
    const std::string load = "cd '" + dir("work") + "' && '" + BinDir() + "/taxjob' QLTINSTL TAX021 >taxjob.out 2>&1";
    if (std::system(load.c_str()) != 0) {
      failure_ = "TAX021 failed: " + ReadAll(dir("work") + "/taxjob.out");
      return;
    }
    // The engine in a child process: it keeps the directories it read while it stays loaded.
    const pid_t child = fork();
    // _exit ends the child without running exit handlers or flushing buffers copied from the
    // parent. The exit code is 0 only if both invoices were computed; SALE-2 is not tried after
    // SALE-1 fails.
    if (child == 0) _exit(Calculate("SALE-1") && Calculate("SALE-2") ? 0 : 1);
    int status = 0;
    // The tests run in order: no wait without a child, and no exit code read unless the child
    // ended normally. A child killed by a signal counts as a failure.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      failure_ = "the engine did not compute the lines";
  }
  std::string root_;
  std::string failure_;
};

// The toolkit library's cards, noting whether the report's lock file was held at each write.
class LockWatchingCards : public ReportCardStore {
 public:
  // Keeps a reference, so the wrapped store must outlive this object. In the fixture
  // toolkit_cards_ is declared before cards_ for that reason.
  explicit LockWatchingCards(ReportCardStore& cards) : cards_(cards) {}
  std::optional<bool> GetAuditCard(ReportParameters& p) override { return cards_.GetAuditCard(p); }
  std::optional<bool> SetAuditCard(ReportParameters& p) override {
    // Noted before the call is passed on, so a lock taken only after the write has started would
    // be recorded as false.
    Note();
    return cards_.SetAuditCard(p);
  }
  std::optional<bool> GetDetailCard(std::string& record) override { return cards_.GetDetailCard(record); }
  std::optional<bool> SetDetailCard(std::string& record) override {
    Note();
    return cards_.SetDetailCard(record);
  }
  std::string LastIoError() override { return cards_.LastIoError(); }
  std::string why() const override { return cards_.why(); }

  // Must be set before the first write; Open does it for the report being shown.
  std::string lock_path;
  // One entry for each write, in order. Reads add none, so comparing with a single true also
  // proves that the card was written just once.
  std::vector<bool> held;

 private:
  // Tries to take the same lock through a second ReportLock. Only the answer that someone else
  // holds it counts as held; every other outcome is recorded as false.
  void Note() {
    shell::ReportLock probe;
    held.push_back(probe.TryTake(lock_path) == shell::ReportLock::Attempt::held_elsewhere);
  }
  ReportCardStore& cards_;
};

// Members are built in the order declared, and later ones use earlier ones: host_ takes state_,
// cards_ wraps toolkit_cards_, and printer_ takes the path in pdf_, which itself needs config_.
class ReportCommandsLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The engine's child process is forked before Qt starts any thread of its own.
    Configuration::Use();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv for its whole life, so they are static like
    // the application itself.
    static int argc = 1;
    static char name[] = "report_commands_library_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }
  ReportCommandsLibraryTest() : config_(Configuration::Use()) {}
  // A fatal failure here skips the test body, so a broken configuration is reported by its own
  // text and not by later errors.
  void SetUp() override { ASSERT_EQ(config_.failure(), ""); }

  // Shows the form afresh for one kind of report. The lock name must belong to that kind, since
  // cards_ probes it. state_ and the saved card outlive the call, which lets a second call show
  // what is restored.
  ReportCommands& Open(int16_t kind, const char* lock) {
    state_.CurrentScreen = kind;
    cards_.lock_path = config_.dir("exe") + "/" + lock;
    // Torn down in reverse order of building, because the commands refer to the adapter and the
    // form, and the adapter refers to the form.
    commands_.reset();
    adapter_.reset();
    form_.reset();
    form_.emplace(host_, ReportFormServices{cards_, &printer_}, &owner_);
    form_->Load(12000, 9000);
    form_->Activate();
    adapter_.emplace(*form_);
    ReportDialogs dialogs;
    dialogs.screen_width = 12000;
    dialogs.screen_height = 9000;
    // The callback goes through the member on_picker each time, so a test can set its own handler
    // after Open has returned. on_parm032 works the same way.
    dialogs.show_company_picker = [this](CompanyPicker& picker) { on_picker(picker); };
    dialogs.show_parm032 = [this](Parm032Dialog& dialog) { on_parm032(dialog); };
    commands_.emplace(state_, *form_, *adapter_,
                      ReportRunnerServices{jobs_, [this] { return toolkit_cards_.LastIoError(); }}, &owner_, &junk_,
                      dialogs);
    return *commands_;
  }
  // Uses the state's position in StateTable as the row to click in the available list. An unknown
  // code fails the test but does not stop it.
  void MarkState(const char* code) {
    for (size_t i = 0; i < state_.StateTable.size(); ++i) {
      if (state_.StateTable[i].AlphaCode.view() != code) continue;
      form_->states().ScrollAvailable(0, 0);
      form_->states().ClickAvailable(static_cast<int>(i));
      return;
    }
    ADD_FAILURE() << code;
  }
  std::string Out(const char* name) const { return config_.dir("toolkitout") + "/" + name; }

  const Configuration& config_;
  shell::ShellState state_;
  testing::ReportHost host_{state_};
  ToolkitReportCards toolkit_cards_;
  LockWatchingCards cards_{toolkit_cards_};
  job_kit::BoundJobExports jobs_;
  platform::RecordingWindow owner_;
  platform::RecordingWindow junk_;
  std::string pdf_ = config_.dir("temp") + "/listing.pdf";
  shell_qt::QtListingPrinter printer_{pdf_};
  std::optional<ReportForm> form_;
  std::optional<ReportFormAdapter> adapter_;
  std::optional<ReportCommands> commands_;
  std::function<void(CompanyPicker&)> on_picker = [](CompanyPicker&) {};
  std::function<void(Parm032Dialog&)> on_parm032 = [](Parm032Dialog&) {};
};

TEST_F(ReportCommandsLibraryTest, TheTransactionAuditReportRunsPrintsAndNumbersItsListings) {
  ReportCommands& commands = Open(kTransactionAuditReport, "tax030.lck");
  form_->Click("obtnInvoiceDate");
  const char* boxes[] = {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"};
  const char* dates[] = {"01", "01", "2024", "12", "31", "2024"};
  // The range from 01/01/2024 to 12/31/2024 takes in the invoice date 20240115 that Calculate gave
  // both lines.
  for (size_t i = 0; i < 6; ++i) form_->Change(boxes[i], dates[i]);
  form_->Click("obtnSelectStates");
  // The computed lines are in state 05, which taxstapd names CA. NY is selected too, though no
  // line was computed for it.
  MarkState("CA");
  MarkState("NY");
  form_->Click("btnAddStates");
  // Boxes are counted from here, so any shown while the form was being filled in do not shift the
  // indexes below.
  const size_t mark = owner_.boxes().size();

  commands.Click("btnRun");
  EXPECT_EQ(cards_.held, std::vector<bool>{true}) << "parm030 is written under tax030.lck";
  EXPECT_TRUE(fs::exists(config_.in("parm030")));
  ASSERT_TRUE(fs::exists(Out("tax030.0"))) << (owner_.boxes().empty() ? "" : owner_.boxes().back().text);
  // The job's own box, owned by the form's window, then the runner's.
  ASSERT_EQ(owner_.boxes().size(), mark + 2);
  // rfind with position 0 can match only at the start, so this is a test of the prefix.
  EXPECT_EQ(owner_.boxes()[mark].text.rfind("Done Generating Tax030", 0), 0u) << owner_.boxes()[mark].text;
  EXPECT_EQ(owner_.boxes().back().text, "Report file tax030.0  has been generated and is located in " +
                                            config_.dir("toolkitout") + ".");
  EXPECT_EQ(owner_.boxes().back().style, 64u);
  const std::string listing = ReadAll(Out("tax030.0"));
  EXPECT_NE(listing.find("SALE-1"), std::string::npos);
  EXPECT_NE(listing.find("SALE-2"), std::string::npos);
  EXPECT_NE(listing.find("CALIFORNIA"), std::string::npos);
  EXPECT_TRUE(form_->controls().enabled("cmdPrint"));

  // The second run must take the next number and leave tax030.0 in place.
  commands.Click("btnRun");
  ASSERT_TRUE(fs::exists(Out("tax030.1")));
  EXPECT_EQ(form_->ReportFileName, Out("tax030.1"));
  EXPECT_EQ(WithoutRunTimes(ReadAll(Out("tax030.1"))), WithoutRunTimes(listing)) << "the same report again";

  // The listing's pages as its form feeds make them: a feed on the first two lines starts none.
  std::vector<std::string> heads(1);  // each page's first line that is not blank
  std::stringstream lines(listing);
  int number = 0;
  for (std::string line; std::getline(lines, line); ++number) {
    const size_t feed = line.find('\f');
    if (feed != std::string::npos && number >= 2) heads.emplace_back();
    if (feed != std::string::npos) line.erase(feed, 1);
    if (heads.back().empty()) heads.back() = std::string(shell::trim_blanks(line));
  }
  ASSERT_GE(heads.size(), 2u) << listing;

  // Removed first so that the file found afterwards can only come from this print.
  fs::remove(pdf_);
  // Answers the question that the print command asks through the owner window.
  owner_.script_answers({platform::IDYES});
  commands.Click("mnuPrint");
  ASSERT_TRUE(fs::exists(pdf_)) << state_.ErrorMessage;
  const std::string info = Output("pdfinfo '" + pdf_ + "'");
  int pages = 0;
  const size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Pages: %d", &pages), 1);
  EXPECT_EQ(pages, static_cast<int>(heads.size()));
  const std::string text = Output("pdftotext -layout '" + pdf_ + "' -");
  std::vector<std::string> printed;
  std::stringstream split(text);
  // pdftotext ends each page with a form feed, so splitting at feeds gives one piece per page.
  for (std::string page; std::getline(split, page, '\f');) printed.push_back(page);
  ASSERT_GE(printed.size(), heads.size());
  for (size_t i = 0; i < heads.size(); ++i) {
    // The layout option may space columns differently from the listing, so only the words before
    // the first double blank are compared. Without one, find gives npos and the whole head is
    // taken.
    const std::string first_words = heads[i].substr(0, heads[i].find("  "));
    EXPECT_NE(printed[i].find(first_words), std::string::npos) << "page " << i + 1 << ": " << printed[i];
  }
  // Two feeds in a row would mean a page with no text between them.
  EXPECT_EQ(text.find('\f' + std::string("\f")), std::string::npos) << "no empty page";
}

TEST_F(ReportCommandsLibraryTest, TheCompanyPickerListsNexbasesCompanyMasters) {
  ReportCommands& commands = Open(kTransactionAuditReport, "tax030.lck");
  form_->Click("chkIncludeCompanyID");
  std::vector<std::string> listed;
  on_picker = [&](CompanyPicker& picker) {
    // Copied out, since the list is checked after the picker has closed.
    listed = picker.cmbCompanyID().items;
    // Positions count from 0, so this picks ZEBRA, the second entry.
    picker.Pick(1);
    picker.btnOK_Click();
  };
  const size_t mark = owner_.boxes().size();
  commands.Click("btnShowCompID");
  EXPECT_EQ(owner_.boxes().size(), mark) << owner_.boxes().back().text;
  EXPECT_EQ(listed, (std::vector<std::string>{Field("ACME", 20), Field("ZEBRA", 20)}));
  std::string company;
  form_->GetCompanyID(company);
  EXPECT_EQ(company, Field("ZEBRA", 20));
}

TEST_F(ReportCommandsLibraryTest, TheDetailSelectionIsSavedInTheCardAndRestored) {
  ReportCommands& commands = Open(kDetailAuditReport, "tax032.lck");
  // The library keeps no detail card whose two dates are the same, blank ones included.
  form_->Click("obtnInvoiceDate");
  const char* boxes[] = {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"};
  const char* dates[] = {"01", "01", "2024", "12", "31", "2024"};
  for (size_t i = 0; i < 6; ++i) form_->Change(boxes[i], dates[i]);
  std::vector<std::string> locations;
  on_parm032 = [&](Parm032Dialog& dialog) {
    locations = dialog.cmbLocation().items;
    dialog.ClickOption("obtnInvoiceID");
    dialog.Type("tbxInvoiceID", "SALE-1");
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.unloaded());
  };
  commands.Click("btnNext");
  EXPECT_EQ(locations, (std::vector<std::string>{Field("HQ", 13), Field("MAIN", 13)}));
  const size_t mark = owner_.boxes().size();
  commands.Click("btnSave");
  EXPECT_EQ(owner_.boxes().size(), mark) << owner_.boxes().back().text;
  EXPECT_EQ(cards_.held, std::vector<bool>{true}) << "parm032 is written under tax032.lck";
  EXPECT_FALSE(state_.RecordChanged);

  std::string why;
  // Reads the card back through the library's own function and not through the store under test.
  auto* get = shell::BoundFunction<uint8_t(char*)>("toolkit", "GETTAX032PARMS", why);
  ASSERT_NE(get, nullptr) << why;
  // 268 characters of record and one zero byte after them, which the blank fill below leaves
  // alone.
  char record[269] = {};
  std::memset(record, ' ', 268);
  ASSERT_NE(get(record), 0);
  const std::string card(record, 268);
  EXPECT_EQ(card.substr(0, 6), "TAX032");
  // The invoice ID takes the 20 characters from offset 76 to 95, padded with blanks.
  EXPECT_EQ(card.substr(76, 20), Field("SALE-1", 20)) << card;

  // A new showing of the form reads the card, and the dialog restores the invoice kind.
  ReportCommands& again = Open(kDetailAuditReport, "tax032.lck");
  // Starts false, so the test also fails if the dialog is never shown.
  bool restored = false;
  on_parm032 = [&](Parm032Dialog& dialog) {
    restored = dialog.controls().set("obtnInvoiceID");
    EXPECT_EQ(dialog.controls().Find("tbxInvoiceID")->caption, Field("SALE-1", 20));
    EXPECT_TRUE(dialog.controls().enabled("tbxInvoiceID"));
    dialog.btnCancel_Click();
  };
  again.Click("btnNext");
  EXPECT_TRUE(restored);
}

}  // namespace
}  // namespace reports
