// The controls of a form by name: only declared names are looked up; a misspelt one throws
// instead of becoming a control of its own.
#include "shell/form_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

namespace shell {
namespace {

// Both tests of the class's state and the misspelling table start from here. Only one property of
// each control is changed, so the rest still show their defaults: btnSave keeps its starting
// visibility and a value that set() reads as false.
FormControls Declared() {
  FormControls controls{"btnSave", "obtnAllStates"};
  controls["obtnAllStates"].value = 1;
  controls["btnSave"].enabled = false;
  return controls;
}

TEST(FormControls, DeclaredNamesKeepTheirState) {
  FormControls controls = Declared();
  EXPECT_FALSE(controls.enabled("btnSave"));
  EXPECT_TRUE(controls.visible("btnSave"));
  EXPECT_TRUE(controls.set("obtnAllStates"));
  EXPECT_FALSE(controls.set("btnSave"));
  controls.Declare({"btnSave", "btnRun"});  // a second declaration leaves the state alone
  EXPECT_FALSE(controls.enabled("btnSave"));
  EXPECT_TRUE(controls.enabled("btnRun"));
  controls.Enable({"btnSave", "btnRun"}, true);
  EXPECT_TRUE(controls.enabled("btnSave"));
  // Two names from Declared() plus btnRun make 3; declaring btnSave again does not count it twice.
  EXPECT_EQ(controls.all().size(), 3u);
}

TEST(FormControls, AMisspeltNameIsCaughtAndAddsNothing) {
  struct Case {
    const char* what;
    std::function<void(FormControls&)> lookup;
  };
  // The wrong names swap two letters, change the case or drop the last letter, so lookup has to be
  // exact and case-sensitive. The Enable row puts a good name before the bad one: the call must
  // still throw, though what became of btnSave by then is not checked.
  const Case cases[] = {
      {"operator[]", [](FormControls& c) { c["btnSvae"].enabled = false; }},
      {"const operator[]", [](FormControls& c) { (void)std::as_const(c)["btnSvae"]; }},
      {"enabled", [](FormControls& c) { (void)c.enabled("btnSvae"); }},
      {"visible", [](FormControls& c) { (void)c.visible("btnsave"); }},
      {"set", [](FormControls& c) { (void)c.set("obtnAllState"); }},
      {"Enable", [](FormControls& c) { c.Enable({"btnSave", "btnSvae"}, true); }},
  };
  for (const Case& c : cases) {
    FormControls controls = Declared();
    try {
      c.lookup(controls);
      ADD_FAILURE() << c.what << " took an undeclared name";
    } catch (const UnknownControl& error) {
      EXPECT_NE(std::string(error.what()).find("no control named"), std::string::npos) << c.what << ": " << error.what();
    } catch (...) {
      ADD_FAILURE() << c.what << " threw something else";
    }
    // A lookup that inserted its key before throwing would leave 3 controls here instead of the 2
    // declared.
    EXPECT_EQ(controls.all().size(), 2u) << c.what;
    EXPECT_EQ(controls.Find("btnSvae"), nullptr) << c.what;
  }
}

TEST(FormControls, FindTellsAnUndeclaredNameWithoutAddingIt) {
  const FormControls controls = Declared();
  EXPECT_EQ(controls.Find("lblNothing"), nullptr);
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(controls.Find("btnSave"), nullptr);
  EXPECT_FALSE(controls.Find("btnSave")->enabled);
}

}  // namespace
}  // namespace shell
