/*
 * Restricts a report to one kind of value: a customer, an invoice, a user or tax product code, a
 * location, or the reason flag. Form_Load fills the lists and restores the choice from the form's
 * two parameter records. Choosing an option runs through SetOption and OptionClick, which open
 * that kind's controls and empty the others; text changes flow through SetText and TextChange into
 * the stored fields. OK rebuilds the fields from the chosen option and hands them to the form,
 * while Cancel passes nothing on. Most handlers do nothing while SuppressEvents is set.
 */
#include "reports/parm032_dialog.h"

#include <algorithm>

#include "shell/product_descriptions.h"

namespace reports {
namespace {

constexpr const char* kValueBoxes[] = {"tbxCustID", "tbxInvoiceID", "tbxUserProdCode"};
// Enabled and disabled together; the five code rows are kept in rows_ and are switched separately.
constexpr const char* kProductAreaControls[] = {"fraProdCode",  "lblSelectedCode", "btnSelect",
                                                "btnReset",     "vscrlProdCode",   "hscrlProdCode"};
constexpr const char* kLocationAreaControls[] = {"fraLocation", "cmbLocation"};

// What choosing an option switches to: its value box (or none) and its area.
struct Kind {
  const char* option;
  const char* value_box;
  bool location;
  bool product;
};

constexpr Kind kKinds[] = {
    {"obtnCustomerID", "tbxCustID", false, false},     {"obtnInvoiceID", "tbxInvoiceID", false, false},
    {"obtnUserProdCode", "tbxUserProdCode", false, false}, {"obtnReason", nullptr, false, false},
    {"obtnTaxProdCode", nullptr, false, true},         {"obtnLocation", nullptr, true, false},
};

// Gives null for a name that is not an option, which the callers use to ignore it.
const Kind* KindOf(std::string_view option) {
  for (const Kind& kind : kKinds)
    if (option == kind.option) return &kind;
  return nullptr;
}

bool Blank(std::string_view text) { return shell::trim_blanks(text).empty(); }

std::string Part(const std::string& text, size_t first, size_t count) {
  // first counts from 1. The result has exactly count characters: a record of 30 characters asked
  // for 5 from position 28 gives its last three and two blanks, and a start past the end gives
  // blanks only.
  std::string part = first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
  part.resize(count, ' ');
  return part;
}

}  // namespace

Parm032Dialog::Parm032Dialog(shell::ShellState& state, ReportFormLink& form, platform::HWND owner,
                             NexbaseSource nexbase)
    : state_(state), form_(form), owner_(owner), nexbase_(nexbase) {
  c_.Declare({"btnReset", "btnSelect", "cmbLocation", "fraLocation", "fraParm032", "fraProdCode",
      "hscrlProdCode", "lblSelectedCode", "obtnCustomerID", "obtnInvoiceID", "obtnLocation", "obtnReason",
      "obtnTaxProdCode", "obtnUserProdCode", "tbxCustID", "tbxInvoiceID", "tbxUserProdCode", "vscrlProdCode"});
  c_["obtnCustomerID"].caption = "Customer ID";
  c_["obtnInvoiceID"].caption = "Invoice ID";
  c_["obtnUserProdCode"].caption = "User Product Code";
  c_["obtnReason"].caption = "Reason Code Rate Error";
  c_["obtnTaxProdCode"].caption = "Tax Product Code";
  c_["obtnLocation"].caption = "Location";
  for (const char* box : kValueBoxes) c_[box];
  c_["lblSelectedCode"];
}

// 0 means that the box takes no typed text, and Type then ignores the input.
int Parm032Dialog::MaxLength(std::string_view box) {
  if (box == "tbxUserProdCode") return kUserProdCodeWidth;
  if (box == "tbxCustID" || box == "tbxInvoiceID") return kCustIdWidth;
  return 0;
}

int Parm032Dialog::Show(const std::string& text, int16_t style) {
  state_.MessageAnswer = platform::message_box(owner_, text, shell::kProgramTitle, static_cast<uint16_t>(style));
  return state_.MessageAnswer;
}

// --- Load ---

void Parm032Dialog::Form_Load(int screen_width, int screen_height) {
  // The locations report their own failure and give 0, so the code that decides below is that of
  // the product descriptions.
  ReturnCode = LoadcmbLocation();
  ReturnCode = shell::LoadProductDescriptions(state_);
  if (ReturnCode == shell::kSuccess) {
    std::vector<shell::ProductEntry>& table = state_.ProdDescTable;
    const int count = static_cast<int>(table.size());
    // The last entry can reach the first row; five a page.
    vscroll_.Set(std::max(0, count - kProdCodeRows), kProdCodeRows);
    int longest = 0;
    for (shell::ProductEntry& entry : table) {
      longest = std::max(longest, static_cast<int>(entry.Description.size()));
      // The table is shared through state_, so marks left from an earlier use are cleared.
      entry.Selected = 0;
    }
    // The longest description sets how far the text can be moved sideways.
    hscroll_.Set(longest, kDescriptionWindow);
    DisplayProdCodes(vscroll_.value);
    placement_ = {(screen_width - kParm032Width) / 2, (screen_height - kParm032Height) / 2, kParm032Width,
                  kParm032Height};
    // Everything starts disabled; LoadParms032 then opens only what the stored choice needs.
    EnableProductArea(false);
    EnableLocationArea(false);
    for (const char* box : kValueBoxes) c_[box].enabled = false;
  } else {
    placement_ = {0, 0, kParm032Width, kParm032Height};
  }
  c_["fraParm032"].enabled = true;
  for (const char* option : kParm032Options) c_[option].enabled = true;
  // Comes last, because restoring a choice enables controls that the lines above have disabled.
  LoadParms032();
}

int16_t Parm032Dialog::LoadcmbLocation() {
  const std::string message = ReadCompanyMasters(nexbase_, [&](const taxdata::merchant_profile& record) {
    location_box_.items.emplace_back(record.business_location, sizeof record.business_location);
  });
  if (!message.empty()) {
    // The failure is shown and the dialog goes on with the locations read so far; one can still be
    // typed.
    state_.MessageStyle = shell::kStyleCritical;
    Show(message, state_.MessageStyle);
  }
  return 0;
}

// entry must be an index inside the table; the callers check that. A description shorter than the
// scroll position gives an empty text, and one that ends inside the window gives just its
// remainder.
std::string Parm032Dialog::DescriptionSlice(int entry) const {
  const std::string& description = state_.ProdDescTable[static_cast<size_t>(entry)].Description;
  const size_t start = static_cast<size_t>(hscroll_.value);
  if (start >= description.size()) return {};
  return description.substr(start, static_cast<size_t>(hscroll_.large_change));
}

void Parm032Dialog::DisplayProdCodes(int start_index) {
  const int count = static_cast<int>(state_.ProdDescTable.size());
  for (int i = 0; i < kProdCodeRows; ++i) {
    ProdCodeRow& row = rows_[static_cast<size_t>(i)];
    const int k = start_index + i;
    // Rows beyond the end of the table are emptied and painted plain, so nothing is left of an
    // entry shown there before.
    if (k < 0 || k >= count) {
      row.code.clear();
      row.description.clear();
      row.back = kRowWhite;
      row.fore = kRowBlack;
      continue;
    }
    const shell::ProductEntry& entry = state_.ProdDescTable[static_cast<size_t>(k)];
    row.code = entry.ProductCode.str();
    row.description = DescriptionSlice(k);
    // 0 is plain and 1 is marked; another value would leave the row's colours as they were.
    if (entry.Selected == 0) {
      row.back = kRowWhite;
      row.fore = kRowBlack;
    } else if (entry.Selected == 1) {
      row.back = kRowNavy;
      row.fore = kRowWhite;
    }
  }
}

// Cuts the values out of the form's two records by position and restores the options in a fixed
// order. Since choosing one option clears the others, the last value that is not blank decides
// which one is selected.
void Parm032Dialog::LoadParms032() {
  CustID = "";
  InvoiceID = "";
  ReasonFlag = ' ';
  Location = "";
  UserProdCode = "";
  TaxProdCode = "";
  form_.GetRptParms(Parm032Rec2, Parm032Rec3);
  // Short records are padded by Part, so no position needs a check here.
  CustID = Part(Parm032Rec2, 28, kCustIdWidth);
  InvoiceID = Part(Parm032Rec2, 48, kInvoiceIdWidth);
  ReasonFlag = Part(Parm032Rec2, 68, 1)[0];
  Location = Part(Parm032Rec3, 8, kLocationWidth);
  UserProdCode = Part(Parm032Rec3, 21, kUserProdCodeWidth);
  TaxProdCode = Part(Parm032Rec3, 46, kTaxProdCodeWidth);

  // Selecting one kind empties the others' boxes, so each value is looked at as it stands now.
  const struct {
    const char* option;
    const char* box;
  } boxes[] = {{"obtnCustomerID", "tbxCustID"}, {"obtnInvoiceID", "tbxInvoiceID"}};
  for (const auto& restore : boxes) {
    // With both a customer and an invoice stored, the customer is restored first. Choosing the
    // invoice then empties the customer's box, and through TextChange also CustID, so the invoice
    // remains.
    const std::string value = restore.box == std::string_view("tbxCustID") ? CustID.str() : InvoiceID.str();
    if (!Blank(value)) {
      // The option comes before the text: OptionClick enables the box and, finding the stored
      // value not blank, leaves the focus alone.
      SetOption(restore.option, true);
      SetText(restore.box, value);
    } else {
      SetOption(restore.option, false);
      SetText(restore.box, "");
    }
  }
  SetOption("obtnReason", ReasonFlag == 'P');
  if (!Blank(Location.view())) {
    SetOption("obtnLocation", true);
    c_["fraLocation"].enabled = true;
    // Set after the option has been chosen, because choosing another kind empties this box.
    location_box_.text = Location.str();
  } else {
    SetOption("obtnLocation", false);
    location_box_.text.clear();
    c_["fraLocation"].enabled = false;
  }
  if (!Blank(UserProdCode.view())) {
    SetOption("obtnUserProdCode", true);
    SetText("tbxUserProdCode", UserProdCode.str());
  } else {
    SetOption("obtnUserProdCode", false);
    SetText("tbxUserProdCode", "");
  }
  if (!Blank(TaxProdCode.view())) {
    SetOption("obtnTaxProdCode", true);
    c_["fraProdCode"].enabled = true;
    c_["lblSelectedCode"].caption = TaxProdCode.str();
    for (ProdCodeRow& row : rows_) row.enabled = true;
    // A stored code is already chosen, so selecting is off until the reset button drops it.
    c_["btnSelect"].enabled = false;
    c_["btnReset"].enabled = true;
  } else {
    SetOption("obtnTaxProdCode", false);
    c_["fraProdCode"].enabled = false;
    c_["lblSelectedCode"].caption.clear();
    for (ProdCodeRow& row : rows_) row.enabled = false;
  }
}

// --- Options and value boxes ---

void Parm032Dialog::SetOption(std::string_view option, bool selected) {
  // Deselecting clears this option alone and runs no click. Selecting makes it the only one set
  // and then does what a click on it does.
  if (!selected) {
    c_[option].value = 0;
    return;
  }
  for (const char* other : kParm032Options) c_[other].value = option == other ? 1 : 0;
  OptionClick(option);
}

void Parm032Dialog::ClickOption(std::string_view option) {
  // The user's way in: an unknown or disabled option is ignored, whereas the load calls SetOption
  // directly.
  if (KindOf(option) == nullptr || !c_.enabled(option)) return;
  SetOption(option, true);
}

// Opens the controls of the chosen kind and shuts and empties those of the others. The kind's own
// box keeps its text, so clicking the same option again loses nothing.
void Parm032Dialog::OptionClick(std::string_view option) {
  if (state_.SuppressEvents) return;
  const Kind* kind = KindOf(option);
  if (kind == nullptr) return;
  for (const char* box : kValueBoxes) {
    const bool own = kind->value_box != nullptr && std::string_view(box) == kind->value_box;
    c_[box].enabled = own;
    // Emptying a box that held text also empties its stored field, through TextChange.
    if (!own) SetText(box, "");
  }
  EnableLocationArea(kind->location);
  if (!kind->location) location_box_.text.clear();
  EnableProductArea(kind->product);
  if (!kind->product) c_["lblSelectedCode"].caption.clear();

  if (kind->value_box != nullptr) {
    const std::string_view box = kind->value_box;
    // The focus moves to the box only while its stored value is blank, so restoring a value does
    // not move it.
    const bool blank = box == "tbxCustID"      ? Blank(CustID.view())
                       : box == "tbxInvoiceID" ? Blank(InvoiceID.view())
                                               : Blank(UserProdCode.view());
    if (blank) focus_ = kind->value_box;
  } else if (kind->location && Blank(Location.view())) {
    focus_ = "cmbLocation";
  }
}

void Parm032Dialog::SetText(std::string_view box, std::string_view text) {
  shell::Control& control = c_[box];
  // The same text again is no change, so TextChange does not run and the stored field stays as it
  // is. This is why a value read from the records survives the emptying of a box that was empty
  // anyway.
  if (control.caption == text) return;
  control.caption = std::string(text);
  TextChange(box);
}

// Typing goes only into an enabled value box and is cut to that box's limit.
void Parm032Dialog::Type(std::string_view box, std::string_view text) {
  const int limit = MaxLength(box);
  if (limit == 0 || !c_.enabled(box)) return;
  SetText(box, text.substr(0, static_cast<size_t>(limit)));
}

void Parm032Dialog::TextChange(std::string_view box) {
  if (state_.SuppressEvents) return;
  // The stored fields follow the boxes as they change, because OptionClick looks at the fields to
  // place the focus.
  const std::string& text = c_[box].caption;
  if (box == "tbxCustID") CustID = text;
  if (box == "tbxInvoiceID") InvoiceID = text;
  if (box == "tbxUserProdCode") UserProdCode = text;
}

void Parm032Dialog::EditLocation(std::string_view text) { location_box_.text = std::string(text); }

void Parm032Dialog::PickLocation(int index) {
  // An index outside the list leaves the text as it was.
  if (index >= 0 && index < static_cast<int>(location_box_.items.size()))
    location_box_.text = location_box_.items[static_cast<size_t>(index)];
}

void Parm032Dialog::EnableProductArea(bool enabled) {
  for (const char* name : kProductAreaControls) c_[name].enabled = enabled;
  for (ProdCodeRow& row : rows_) row.enabled = enabled;
}

void Parm032Dialog::EnableLocationArea(bool enabled) {
  for (const char* name : kLocationAreaControls) c_[name].enabled = enabled;
  // The list box keeps its own flag next to the control of the same area, so both must be
  // switched.
  location_box_.enabled = enabled;
}

// --- The product code rows ---

void Parm032Dialog::tbxProdCode_Click(int index) {
  if (state_.SuppressEvents || index < 0 || index >= kProdCodeRows) return;
  std::vector<shell::ProductEntry>& table = state_.ProdDescTable;
  // index counts the rows on show: row 2 with the scroll bar at 7 is entry 9.
  const int r = index + vscroll_.value;
  // A row past the table's end shows no entry: there is nothing to mark.
  if (r >= static_cast<int>(table.size())) return;
  shell::ProductEntry& entry = table[static_cast<size_t>(r)];
  // A click on the marked entry takes the mark off. Otherwise the other marks are cleared first,
  // so these clicks leave at most one entry marked, which btnSelect_Click relies on.
  if (entry.Selected == 1) {
    entry.Selected = 0;
  } else {
    for (shell::ProductEntry& other : table) other.Selected = 0;
    entry.Selected = 1;
  }
  // Redrawn as a whole, because the mark that was removed may be in another row on show.
  DisplayProdCodes(vscroll_.value);
}

void Parm032Dialog::vscrlProdCode_Change(int value) {
  if (state_.SuppressEvents) return;
  // A value beyond the ends is pulled back: with a maximum of 7, 9 becomes 7. The start index
  // therefore stays inside the table or at 0.
  vscroll_.value = std::clamp(value, 0, vscroll_.maximum);
  DisplayProdCodes(vscroll_.value);
}

void Parm032Dialog::hscrlProdCode_Change(int value) {
  if (state_.SuppressEvents) return;
  hscroll_.value = std::clamp(value, 0, hscroll_.maximum);
  const int count = static_cast<int>(state_.ProdDescTable.size());
  for (int i = 0; i < kProdCodeRows; ++i) {
    // Only the descriptions move sideways; codes and colours stay. Rows past the table's end are
    // left empty.
    const int k = vscroll_.value + i;
    if (k < count) rows_[static_cast<size_t>(i)].description = DescriptionSlice(k);
  }
}

// --- Command buttons ---

void Parm032Dialog::btnOK_Click() {
  if (state_.SuppressEvents) return;
  // A kind that is not chosen goes to the form empty or blank, whatever was typed or loaded
  // before.
  InvoiceID = selected("obtnInvoiceID") ? c_["tbxInvoiceID"].caption : std::string();
  ReasonFlag = selected("obtnReason") ? 'P' : ' ';
  UserProdCode = selected("obtnUserProdCode") ? c_["tbxUserProdCode"].caption : std::string();
  TaxProdCode = selected("obtnTaxProdCode") ? c_["lblSelectedCode"].caption : std::string();
  CustID = selected("obtnCustomerID") ? c_["tbxCustID"].caption : std::string();
  if (selected("obtnLocation")) {
    // Returning here keeps the dialog open, and since the form is told only at the end, it has
    // received nothing yet.
    if (Blank(location_box_.text)) {
      Show("No Location was selected!", shell::kStyleInformation);
      return;
    }
    // A location that is not in the list is accepted after a notice.
    const auto& items = location_box_.items;
    if (std::find(items.begin(), items.end(), location_box_.text) == items.end())
      Show("The new Location was entered!", shell::kStyleInformation);
    Location = location_box_.text;
  } else {
    Location = "";
  }
  // The form gets the six values in one call, and the dialog counts as closed only after it.
  form_.SetReptParm(InvoiceID.str(), ReasonFlag, Location.str(), UserProdCode.str(), TaxProdCode.str(), CustID.str());
  unloaded_ = true;
}

void Parm032Dialog::btnCancel_Click() {
  if (state_.SuppressEvents) return;
  // The form is not called, so it keeps the parameters it had.
  unloaded_ = true;
}

void Parm032Dialog::btnResetParms032_Click() {
  if (state_.SuppressEvents) return;
  // Disabling does not empty a box, so both are done; SetText also clears the stored value behind
  // it.
  for (const char* box : kValueBoxes) {
    c_[box].enabled = false;
    SetText(box, "");
  }
  EnableProductArea(false);
  c_["lblSelectedCode"].caption.clear();
  EnableLocationArea(false);
  location_box_.text.clear();
  // Set directly and not through a click, so no kind's controls are opened again. The reason flag
  // needs no reset here, since OK derives it from the options.
  for (const char* option : kParm032Options) c_[option].value = 0;
}

void Parm032Dialog::btnSelect_Click() {
  if (state_.SuppressEvents) return;
  // Without a marked entry the caption stays as it was; the two buttons change over in either
  // case.
  for (const shell::ProductEntry& entry : state_.ProdDescTable)
    if (entry.Selected == 1) c_["lblSelectedCode"].caption = entry.ProductCode.str();
  c_["btnReset"].enabled = true;
  c_["btnSelect"].enabled = false;
}

// The reverse of selecting: the marks and the chosen code are dropped, the rows are redrawn
// without the mark, and the select button is available again.
void Parm032Dialog::btnReset_Click() {
  if (state_.SuppressEvents) return;
  for (shell::ProductEntry& entry : state_.ProdDescTable) entry.Selected = 0;
  DisplayProdCodes(vscroll_.value);
  c_["lblSelectedCode"].caption.clear();
  c_["btnSelect"].enabled = true;
  c_["btnReset"].enabled = false;
}

}  // namespace reports
