// The logic of the receive component's dialog: its input and output object names and debugging.
#pragma once

#include <string>

#include "shippipe/component_config.h"

namespace dmmscsconfig {

class ReceiveDialogModel {
 public:
  explicit ReceiveDialogModel(shippipe::IReceiveComponentConfig* component) : component_(component) {}

  // Empty when read; else why not.
  std::string Load();
  void DebugClicked(bool checked) {
    debug = checked;
    file_name_enabled = checked;
  }
  // Empty when the component took every setting; else the failure's description.
  std::string Apply();

  std::string input_name;
  std::string output_name;
  bool debug = false;
  std::string file_name;
  bool file_name_enabled = true;

 private:
  shippipe::IReceiveComponentConfig* component_;
};

}  // namespace dmmscsconfig
