// The nexus window's widgets over the form: every control by its name, keys typed and text
// pasted, and closing by the close box against Exit.
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "nexus/profile_fields.h"
#include "nexus_widget_fixture.h"

namespace nexus_qt {
namespace {

// In Oakland, with a Canadian ship-from address.
taxdata::merchant_profile Stored(const char* company) {
  taxdata::merchant_profile p = testing::StoredMaster(company, "05", "OAKLAND", "94601");
  nexus::FieldOf(p.county_name).Set("ALAMEDA");
  nexus::FieldOf(p.county_code).Set("001");
  nexus::FieldOf(p.geo_code).Set("01");
  nexus::FieldOf(p.ship_from.state).Set("52");
  // A Canadian postal code has six characters and this field takes five of them. The sixth goes
  // into the geo code, and the screen joins the two: K1A0B and 1 show as K1A0B1.
  nexus::FieldOf(p.ship_from.zip_code).Set("K1A0B");
  nexus::FieldOf(p.ship_from.geo_code).Set("1");
  // For a Canadian address the city field holds the name of the province.
  nexus::FieldOf(p.ship_from.city).Set("Ontario");
  return p;
}

// The tables are written before the window is made, because it loads them. Companies may be stored
// later: the tests set the store's profiles with the window already on screen, and Search finds
// them.
class NexusWindowTest : public testing::NexusWidgetTest {
 protected:
  NexusWindowTest() {
    WriteTables("KOntario                   ON\nGQuebec                    PQ\n", "05043OAKLAND\n",
                "05CACalifornia\n06COColorado\n52CNCanada\n");
    MakeWindow();
    ShowWindow();
  }
};

// The names come from the model's own list of controls, so a control added to the form without a
// widget of the same name fails here.
TEST_F(NexusWindowTest, EveryControlOfTheFormHasItsWidget) {
  for (const auto& [name, control] : window_->model().controls().all()) {
    // The form's own entry is the window.
    QObject* object = name == "frmNexusMain" ? window_.get() : window_->control(name.c_str());
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->objectName().toStdString(), name);
  }
  EXPECT_FALSE(Get<QPushButton>("btnFileUtilities")->isEnabled());
  EXPECT_FALSE(Get<QLineEdit>("tbxCompID")->isEnabled());
  // One entry for each of the three lines in the state table.
  EXPECT_EQ(Get<QComboBox>("cbxSFStates")->count(), 3);
  Screenshot(window_.get(), "nexus_idle");
}

TEST_F(NexusWindowTest, EveryLabelAndButtonShowsItsWholeText) {
  store_.profiles = {Stored("ACME")};
  Click("btnSearch");
  // Each fault is reported as a failure of its own, so one run lists them all.
  for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(window_.get())) ADD_FAILURE() << fault;
}

TEST_F(NexusWindowTest, F1OpensThePagesHelpTopic) {
  const std::string exe = MakeDir("exe");
  // The file is written again with the window already open, so the path has to be read when F1 is
  // pressed.
  WriteIni("QLTTAX.INI", "[qlttax]\nQLTIN=" + MakeDir("in") + "\n[toolkit]\nTOOLKITEXE=" + exe + "\n");
  const std::string viewer = exe + "/topic-viewer";
  // The script writes its two arguments to a temporary file and renames it, so the wait below
  // never sees a half-written result.
  WriteFile(viewer, "#!/bin/sh\nprintf '%s %s' \"$1\" \"$2\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  setenv("TOOLKIT_HELP_TOPIC_VIEWER", viewer.c_str(), 1);
  QTest::keyClick(Get<QPushButton>("btnSearch"), Qt::Key_F1);
  // The viewer runs as a process of its own, so its result is polled for.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(viewer + ".out"), 60000);
  unsetenv("TOOLKIT_HELP_TOPIC_VIEWER");
  EXPECT_EQ(ReadFile(viewer + ".out"), exe + "/tkthelp.hlp 28");
}

// The geo code label is hidden because that field carries the last character of the postal code
// here, and the province list shows in its place among the address controls.
TEST_F(NexusWindowTest, AShownRecordAndItsCanadianShipFrom) {
  store_.profiles = {Stored("ACME")};
  Click("btnSearch");
  EXPECT_EQ(Get<QLineEdit>("tbxCompID")->text(), "ACME");
  EXPECT_EQ(Get<QLineEdit>("tbxSFZipCode")->text(), "K1A0B1");
  EXPECT_EQ(Get<QLineEdit>("tbxSFCountyCode")->text(), "ON");
  EXPECT_TRUE(Get<QComboBox>("cbxSFProvinces")->isVisible());
  EXPECT_FALSE(Get<QWidget>("lblDSFGeoCode")->isVisible());
  EXPECT_TRUE(Get<QWidget>("btnCompVerified")->isVisible());
  EXPECT_FALSE(Get<QWidget>("btnVerifyCompany")->isVisible());
  Screenshot(window_.get(), "nexus_shown");
}

// One match would be shown at once, as in the other tests; two bring up the search panel, and the
// profile page is disabled until a line is taken.
TEST_F(NexusWindowTest, SearchPanelListsInAFixedPitchFont) {
  store_.profiles = {Stored("ACME"), Stored("ZETA")};
  Click("btnSearch");
  auto* list = Get<QListWidget>("cbxSearchDisplay");
  ASSERT_EQ(list->count(), 2);
  EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
  EXPECT_TRUE(Get<QWidget>("fraDomicaSearch")->isVisible());
  EXPECT_FALSE(Get<QWidget>("fraCompProfile")->isEnabled());
  Screenshot(window_.get(), "nexus_search");
  const QPoint line = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
  Settle();
  EXPECT_EQ(Get<QLineEdit>("tbxCompID")->text(), "ZETA");
  EXPECT_FALSE(Get<QWidget>("fraDomicaSearch")->isVisible());
}

// Capitals are made from the keys as they are typed, so pasted text keeps its case, and the audit
// file box keeps the case of typed keys too. The record follows the box at each change.
TEST_F(NexusWindowTest, TypedKeysAreCapitalsPastedTextIsNot) {
  // The ID box is disabled until a record is started.
  Click("btnNew");
  QLineEdit* id = Get<QLineEdit>("tbxCompID");
  id->setFocus();
  QTest::keyClicks(id, "ab1-c");
  EXPECT_EQ(id->text(), "AB1-C");
  QApplication::clipboard()->setText("xy");
  id->paste();
  EXPECT_EQ(id->text(), "AB1-Cxy");
  EXPECT_EQ(std::string(state_.gCurrentProfile.company_id, 7), "AB1-Cxy");
  // Text the record cannot hold is refused.
  id->insert(QString::fromUtf8("\u20ac"));
  EXPECT_EQ(id->text(), "AB1-Cxy");
  QLineEdit* audit = Get<QLineEdit>("tbxAuditFile");
  audit->setFocus();
  QTest::keyClicks(audit, "x");
  EXPECT_TRUE(audit->text().endsWith("x"));
}

TEST_F(NexusWindowTest, CloseBoxYesStaysExitNoCloses) {
  store_.profiles = {Stored("ACME")};
  Click("btnSearch");
  QLineEdit* division = Get<QLineEdit>("tbxBusDivision");
  division->setFocus();
  QTest::keyClicks(division, "r");
  ASSERT_TRUE(state_.RecordChanged);
  // The answer is lined up before the close, because the question is asked and answered inside
  // close().
  answerer_.Script({QMessageBox::Yes});
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_EQ(answerer_.boxes.back().text, "The current record has changed.\r\nSave changes before exiting application ?");
  answerer_.Script({QMessageBox::No});
  Click("btnExit");
  EXPECT_FALSE(window_->isVisible());
  // Neither answer wrote the record: the stored division is still blank.
  EXPECT_EQ(std::string(store_.profiles[0].division, 1), " ");  // not saved
}

}  // namespace
}  // namespace nexus_qt
