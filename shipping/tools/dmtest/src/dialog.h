// What every dialog of the program has: the error it ended with (HasError, ErrorMessage), the
// load its opener runs before showing it, OK and Cancel, and whether it is still shown.
#pragma once

#include <string>

namespace dmtest {

// How a dialog shows a message box (text, title).
class MessageShower {
 public:
  virtual ~MessageShower() = default;
  virtual void Show(const std::string& text, const std::string& title) = 0;
};

class Dialog {
 public:
  virtual ~Dialog() = default;

  bool HasError() const { return has_error_; }
  const std::string& ErrorMessage() const { return error_message_; }
  bool visible() const { return visible_; }
  virtual const char* caption() const = 0;

  virtual void Load() = 0;
  virtual void OK() = 0;
  virtual void Cancel() {
    ClearError();
    Hide();
  }

 protected:
  void ClearError() {
    has_error_ = false;
    error_message_.clear();
  }
  void SetError(const std::string& message) {
    has_error_ = true;
    error_message_ = message;
  }
  void Hide() { visible_ = false; }

 private:
  bool has_error_ = false;
  std::string error_message_;
  bool visible_ = true;
};

// Shows a loaded dialog modally, owned by and centred on the main form, and returns once the
// dialog has hidden itself.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void ShowModal(Dialog& dialog) = 0;
};

}  // namespace dmtest
