// The product master window's widgets over the form on the offscreen platform: its look per mode,
// the 13-row lists marked and scrolled with the mouse, a run with its results box, and Print
// asking before it prints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "form_table.h"
#include "masters_fixture.h"
#include "product_master_window.h"
#include "recording_printer.h"
#include "widget_fixture.h"

namespace masters_qt {
namespace {

class ProductMasterWindowTest : public shell_qt::testing::WidgetTest {
 protected:
  ProductMasterWindowTest() {
    ConfigureAll();
    std::string states;
    for (int i = 1; i <= 20; ++i) {
      char line[40];
      std::snprintf(line, sizeof line, "%02dS%cSTATE NUMBER %02d\n", i, 'A' + i, i);
      states += line;
    }
    WriteFile(dirs_["QLTIN"] + "/taxstapd", states);
    WriteFile(dirs_["QLTIN"] + "/proddesc",
              "  00100                GROCERIES\n  00200                CLOTHING AND SHOES FOR EVERY SEASON OF THE YEAR "
              "AND EVERY KIND OF WEATHER\n  00300                CANDY\n");
    WriteFile(dirs_["QLTIN"] + "/prodseq", "");
    WriteFile(dirs_["QLTIN"] + "/parm008", "card\n");
    job_kit::ProductCardFields all;
    all.AllProductsFlag = 'Y';
    all.InclExclFlag = 'I';
    cards_.cards[job_kit::ProductCard::report] = all;
  }
  ~ProductMasterWindowTest() override {
    if (window_) window_->close();
    window_.reset();
  }

  ProductMasterWindow& Open(int16_t mode) {
    state_.FormMode = mode;
    window_ = std::make_unique<ProductMasterWindow>(
        host_, masters::ProductMasterServices{cards_, jobs_, clock_, &printer_});
    window_->show();
    QEvent activated(shell_qt::FormActivatedEvent());
    QCoreApplication::sendEvent(window_.get(), &activated);
    Settle();
    return *window_;
  }
  template <typename T>
  T* Get(const char* name) {
    return qobject_cast<T*>(window_->control(name));
  }
  // On its indicator: a click beside an option's text does not choose it.
  void ChooseOption(const char* name) {
    QRadioButton* option = Get<QRadioButton>(name);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }

  masters::testing::TestHost host_{state_};
  masters::testing::FakeCards cards_;
  masters::testing::FakeJobs jobs_;
  masters::testing::CountingClock clock_;
  shell::testing::RecordingPrinter printer_;
  std::unique_ptr<ProductMasterWindow> window_;
};

TEST_F(ProductMasterWindowTest, EachModeOpensWithItsTitleAndButtons) {
  struct Case {
    int16_t mode;
    const char* title;
    bool print;
  };
  for (const Case& c : {Case{105, "Load Product Taxability File", false}, Case{106, "Update Product Taxability File", false},
                        Case{107, "Product Taxability File Report", true}}) {
    SCOPED_TRACE(c.mode);
    ProductMasterWindow& window = Open(c.mode);
    EXPECT_EQ(window.windowTitle(), c.title);
    EXPECT_EQ(Get<QLabel>("lblReportName")->text(), c.title);
    EXPECT_EQ(Get<QPushButton>("cmdPrint")->isVisible(), c.print);
    EXPECT_FALSE(Get<QPushButton>("cmdPrint")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>(job_kit::kAllProducts)->isChecked());
    if (c.mode == 107) Screenshot(&window, "product_master_report");
    window.close();
    window_.reset();
  }
}

TEST_F(ProductMasterWindowTest, StateRowsMarkAddAndScroll) {
  ProductMasterWindow& window = Open(107);
  ChooseOption(job_kit::kSelectStates);
  ASSERT_TRUE(Get<QRadioButton>(job_kit::kSelectStates)->isChecked());
  shell_qt::PagedListView* available = window.available_states();
  ASSERT_EQ(available->row_count(), 13);
  EXPECT_EQ(available->row(0)->text(), "SB STATE NUMBER 01");
  QTest::mouseClick(available->row(2), Qt::LeftButton);
  EXPECT_EQ(available->row(2)->palette().color(QPalette::Window), QColor(0, 0, 128));
  QTest::mouseClick(available->row(4), Qt::LeftButton);
  EXPECT_TRUE(Get<QPushButton>("btnAddStates")->isEnabled());
  available->vertical_bar()->setValue(7);
  EXPECT_EQ(available->row(0)->text(), "SI STATE NUMBER 08");
  EXPECT_EQ(available->row(12)->text(), "SU STATE NUMBER 20");
  available->vertical_bar()->setValue(0);
  EXPECT_EQ(available->row(4)->palette().color(QPalette::Window), QColor(0, 0, 128)) << "the mark stays";
  Screenshot(&window, "product_master_marked");
  QTest::mouseClick(Get<QPushButton>("btnAddStates"), Qt::LeftButton);
  EXPECT_EQ(window.selected_states()->row(0)->text(), "SD STATE NUMBER 03");
  EXPECT_EQ(window.selected_states()->row(1)->text(), "SF STATE NUMBER 05");
  EXPECT_EQ(available->row(2)->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  // Enter on a chosen row marks it and removes it.
  QTest::keyClick(window.selected_states()->row(0), Qt::Key_Return);
  EXPECT_EQ(window.selected_states()->row(0)->text(), "SF STATE NUMBER 05");
}

TEST_F(ProductMasterWindowTest, ProductRowsMarkAndTheDescriptionsSlide) {
  ProductMasterWindow& window = Open(107);
  ChooseOption(job_kit::kSelectProducts);
  QTest::mouseClick(window.product_descriptions()->row(1), Qt::LeftButton);
  EXPECT_EQ(window.product_codes()->row(1)->palette().color(QPalette::Window), QColor(0, 0, 128));
  QTest::mouseClick(Get<QPushButton>("btnAddCodes"), Qt::LeftButton);
  EXPECT_EQ(Get<QLabel>("lblDProdCode0")->text(), "00200    ");
  window.product_descriptions()->horizontal_bar()->setValue(9);
  EXPECT_EQ(window.product_descriptions()->row(1)->text().left(5), "AND S");
}

TEST_F(ProductMasterWindowTest, ARunShowsItsResultsBoxAndPrintAsksFirst) {
  ProductMasterWindow& window = Open(107);
  bool shown_while_running = false;
  jobs_.work = [&] {
    shown_while_running = window.results_box()->isVisible();
    std::ofstream("tax008.out") << "\fPRODUCT FILE   PAGE 1\nGROCERIES\n";
    return 1u;
  };
  QTest::mouseClick(Get<QPushButton>("btnRun"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(shown_while_running);
  EXPECT_FALSE(window.results_box()->isVisible());
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_TRUE(answerer_.boxes.back().text.startsWith("Report file tax008.0 has been generated and is located in "));
  ASSERT_TRUE(Get<QPushButton>("cmdPrint")->isEnabled());

  answerer_.Script({QMessageBox::No});
  QTest::mouseClick(Get<QPushButton>("cmdPrint"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(answerer_.boxes.back().text, "Do you want to print the report file?");
  EXPECT_EQ(answerer_.boxes.back().title, "Toolkit");
  EXPECT_FALSE(printer_.begun);
  answerer_.Script({QMessageBox::Yes});
  QTest::mouseClick(Get<QPushButton>("cmdPrint"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(printer_.ended);
  EXPECT_EQ(printer_.pages.size(), 1u);
}

TEST_F(ProductMasterWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  ProductMasterWindow& window = Open(107);
  ChooseOption(job_kit::kSelectStates);
  answerer_.Script({QMessageBox::Cancel});
  EXPECT_FALSE(window.close());
  EXPECT_EQ(answerer_.boxes.back().text, "The current record has changed.\r\nSave changes before exiting application ?");
  answerer_.Script({QMessageBox::No});
  EXPECT_TRUE(window.close());
  EXPECT_EQ(state_.FormMode, 100);
  EXPECT_EQ(host_.pictures_shown, 1);
}

}  // namespace
}  // namespace masters_qt
