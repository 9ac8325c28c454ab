// A main form over the stand-in, with a dialog host that plays the user's part from a script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config_dialogs.h"
#include "main_form.h"
#include "merchant/stand_in.h"
#include "profile_dialogs.h"

namespace dmtest {

class ScriptedHost : public DialogHost {
 public:
  std::function<void(Dialog&)> script = [](Dialog& dialog) { dialog.OK(); };
  std::vector<std::string> shown;  // captions

  void ShowModal(Dialog& dialog) override {
    shown.push_back(dialog.caption());
    script(dialog);
    EXPECT_FALSE(dialog.visible()) << "the script left " << dialog.caption() << " open";
  }
};

class RecordedMessages : public MessageShower {
 public:
  std::vector<std::string> texts;
  void Show(const std::string& text, const std::string& title) override { texts.push_back(title + ": " + text); }
};

// Runs the script on the dialog as the type the test expects.
template <typename D>
std::function<void(Dialog&)> As(std::function<void(D&)> script) {
  return [script](Dialog& dialog) {
    auto* typed = dynamic_cast<D*>(&dialog);
    ASSERT_NE(typed, nullptr) << dialog.caption();
    script(*typed);
  };
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override { form.Load(); }

  // Connects to the profile through the Connect dialog.
  void ConnectTo(const std::string& profile) {
    host.script = As<ConnectDialog>([profile](ConnectDialog& d) {
      d.cmbProfile.index = -1;
      for (std::size_t i = 0; i < d.cmbProfile.items.size(); ++i) {
        if (d.cmbProfile.items[i] == profile) d.cmbProfile.index = static_cast<int>(i);
      }
      d.OK();
    });
    form.ConnectClicked();
  }

  // Gives the profile two methods (of two and of one service).
  void AddMethods(const std::string& profile) {
    merchant.Connect(profile);
    merchant.AddShippingMethod("STD");
    merchant.SetShippingMethodName("STD", "Standard");
    merchant.SetShippingMethodServices("STD", {"UPS_GND", "UPS_2DA"});
    merchant.AddShippingMethod("FAST");
    merchant.SetShippingMethodName("FAST", "Fast");
    merchant.SetShippingMethodServices("FAST", {"UPS_1DA"});
  }

  merchant::MerchantStandIn merchant;
  Program program{merchant};
  ScriptedHost host;
  RecordedMessages messages;
  MainForm form{program, host, messages};
};

}  // namespace dmtest
