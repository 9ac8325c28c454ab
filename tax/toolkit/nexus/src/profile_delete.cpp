// The Delete command on each page: a company profile with what hangs on it, the state nexus of
// the company, or the local nexus of the state in hand; and the deletion of a profile itself.
#include <cstdio>
#include <cstring>

#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"

namespace nexus {
namespace {

using shell::kCrLf;
using taxdata::merchant_profile;
using taxdata::prodconv_data;

// These constants are passed as the last argument of the store's reads and choose the index
// searched, so the fields filled in a record before a read must suit the constant given with it.
constexpr int kProfileKeyAll = 0;
constexpr int kProfileKeyMasterCompany = 5;
constexpr int kLocalKeyCompany = 1;
constexpr int kConversionKeyCompany = 1;
constexpr int kConversionKeyCompanyLocation = 2;

// Sixteen characters are enough for a 32-bit int: the longest, -2147483648, takes eleven and the
// terminator one more.
std::string Count(int count) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  return text;
}

}  // namespace

// The page in front chooses the branch, and a page that matches none of the three does nothing.
// Each branch asks first, then deletes, then brings the screen into line with the files.
void NexusForm::DeleteCommand() {
  shell::ShellState& s = shell();
  s.ErrorMessage.clear();
  // An unsaved edit blocks every branch. DeleteStateNexus, for one, sets all rows of arrStateNexus
  // to "00", so nexus codes chosen but not yet saved would be lost without a word.
  if (s.RecordChanged) {
    Box(std::string("The current record has changed. ") + kCrLf + "Save changes before deleting record.",
        kStyleInformation);
    return;
  }
  if (iCurrentScreen == kPageProfile) {
    const merchant_profile& p = s.gCurrentProfile;
    std::string question;
    const char* title = nullptr;
    // The question names nexus records only when tax_all_states is 'N'. DeleteProfile does not
    // look at that flag and goes through the nexus files for any master.
    if (p.master_flag == 'Y') {
      question = std::string("Deleting this company master profile record will also delete ") + kCrLf +
                 (p.tax_all_states == 'N' ? "all related nexus and business location records and "
                                          : "all related business location records and ") +
                 kCrLf + "all product code conversion records created for this company." + kCrLf +
                 "Are you sure you want to delete this master record ?";
      title = "Delete Profile record";
    } else if (p.master_flag == 'N') {
      question = std::string("Are you sure you want to delete this business location record") + kCrLf +
                 "and all product conversion records created for this business location ?";
      title = "Delete Business Location record";
    } else {
      return;  // a shown record is a master or a location; anything else is not deleted
    }
    const int answer = platform::message_box(owner_, question, title, kStyleYesNo);
    // The message box is called directly because the title differs by kind of record, so the
    // answer is stored by hand here. SetRemoveButtons reads iMsgAnswer later.
    iMsgAnswer = static_cast<int16_t>(answer);
    if (answer != platform::IDYES) return;
    platform::BusyMark busy(owner_);
    // The outcome comes back through ErrorMessage and iMsgStyle, which the box below shows for
    // success and failure alike. The busy mark is released first, so that it is not up while the
    // box waits for the user.
    DeleteProfile();
    busy.release();
    Box(s.ErrorMessage, iMsgStyle);
    // Handlers such as StateRowClicked and CountyCodeLostFocus return at once while
    // LoadingControls is set, so clearing the controls is not taken for input by the user.
    s.LoadingControls = true;
    ClearScreen(kSectionAll);
    s.LoadingControls = false;
    SetState(kModeIdle);
    EnableSave(false);
    return;
  }
  if (iCurrentScreen == kPageStateNexus) {
    if (Box(std::string("This will remove ALL state nexus for the current company and delete ALL ") + kCrLf +
                "local nexus records for each state. Continue ?",
            kStyleOkCancelQuestion) == platform::IDCANCEL)
      return;
    // Any scope other than 1 keeps the state records and resets their nexus type to "00". The
    // false makes DeleteStateNexus open and close the database itself.
    if (DeleteStateNexus(3, false) == shell::kFailure) {
      Box(s.ErrorMessage, iMsgStyle);
      return;
    }
    // DeleteStateNexus has already set the rows in memory to "00", so the repaint from the top
    // shows the states with empty descriptions and needs no new read of the file.
    vscrlStateNexus_.value = 0;
    DisplayStateNexus(0);
    Box("State nexus records deleted.", kStyleInformation);
    for (const char* name : {"btnSave", "FilesubmnuSave", "btnDelete", "FilesubmnuDelete", "btnAddNexus",
                             "btnRemoveNexus", "btnLocalNexus"})
      SetEnabled(name, false);
    s.RecordChanged = false;
    return;
  }
  if (iCurrentScreen == kPageLocalNexus) {
    if (Box(std::string("This will remove ALL local nexus records for the ") + kCrLf +
                "current company and state. Continue ?",
            kStyleOkCancelQuestion) == platform::IDCANCEL)
      return;
    if (DeleteLocalNexus() == shell::kFailure) {
      Box(s.ErrorMessage, iMsgStyle);
      return;
    }
    // Both lists go back to one default entry, not to an empty vector. The marked counts and the
    // scroll bars are reset with them, before the repaint, because they described entries that are
    // gone.
    arrSelCounties.assign(1, SelectedLocalEntry{});
    arrSelCities.assign(1, SelectedLocalEntry{});
    iMarkedSelCounties = iMarkedSelCities = 0;
    vscrlSelectedCounties_ = ListBar{};
    vscrlSelectedCities_ = ListBar{};
    ShowSelectedCounties(0);
    ShowSelectedCities(0);
    for (const char* name : {"btnDelete", "FilesubmnuDelete", "btnRemoveCounties", "btnRemoveCities"})
      SetEnabled(name, false);
    Box("Local nexus records deleted.", kStyleInformation);
  }
}

// A location loses its conversion records and then its own record. A master loses state nexus,
// local nexus, conversions, its own record and last its locations. One open database serves the
// whole run, and each way out after the opening closes it through CloseProfileFile.
shell::Status NexusForm::DeleteProfile() {
  shell::ShellState& s = shell();
  // The stop style is set ahead of the first checks so that their early returns show as errors; it
  // turns to information once the database is open.
  iMsgStyle = kStyleStop;
  if (NexbaseMissing()) return shell::kFailure;
  std::string company = controls_["tbxCompID"].text;
  // The company is cut or padded with blanks to exactly 20 characters: "ACME" gets 16 blanks
  // behind it.
  company.resize(20, ' ');
  OpenDatabase database(store_, 't');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open company profile file:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  iMsgStyle = kStyleInformation;
  const merchant_profile& p = s.gCurrentProfile;
  // This blank-filled key is kept unchanged as a pattern. A read puts the record it finds over its
  // argument, so each lookup below starts from a fresh copy of the key or of its company field.
  merchant_profile key;
  std::memset(&key, ' ', sizeof key);
  key.master_flag = p.master_flag;
  std::memcpy(key.company_id, p.company_id, sizeof key.company_id);
  std::memcpy(key.state, p.state, sizeof key.state);
  std::memcpy(key.business_location, p.business_location, sizeof key.business_location);
  // Callers build the text, NexbaseText included, before this runs, so the message describes the
  // call that failed and not the close that follows.
  const auto fail = [&](const std::string& text) {
    s.ErrorMessage = text;
    iMsgStyle = kStyleStop;
    CloseProfileFile(database);
    return shell::kFailure;
  };
  bool end = false;

  if (p.master_flag != 'Y') {
    merchant_profile record = key;
    // The profile is looked up before anything is deleted, so a location that cannot be found
    // keeps its conversion records.
    if (!store_.ReadProfile(record, false, 0, end, kProfileKeyAll) || end)
      return fail("Unable to find record for delete !");
    if (!store_.OpenConversions('t'))
      return fail(std::string("Unable to open product code conversion file !") + kCrLf + NexbaseText());
    prodconv_data conversion_key;
    std::memset(&conversion_key, ' ', sizeof conversion_key);
    // Set cuts or pads the trimmed values to the widths of the conversion record, which a plain
    // memcpy between two record types would not do.
    FieldOf(conversion_key.company_id).Set(Trimmed(FieldOf(key.company_id).View()));
    FieldOf(conversion_key.business_location).Set(Trimmed(FieldOf(key.business_location).View()));
    int count = 0;
    end = false;
    // The loop does not step through the index. It looks up the same key again each time, and
    // deleting the record found brings up the next: with three matching records the count reaches
    // 3 and the fourth read ends the loop.
    while (!end) {
      prodconv_data conversion = conversion_key;
      if (!store_.ReadConversion(conversion, false, 0, end, kConversionKeyCompanyLocation) || end) break;
      // Only a record equal to the key in company and location, byte for byte, may be deleted; a
      // neighbour in the index ends the loop.
      if (std::memcmp(conversion.company_id, conversion_key.company_id, sizeof conversion.company_id) != 0 ||
          std::memcmp(conversion.business_location, conversion_key.business_location,
                      sizeof conversion.business_location) != 0)
        break;
      // The deletion has its own end flag, so an end it reports is neither an error nor a reason
      // to stop looking.
      bool deleted_end = false;
      if (!store_.DeleteConversion(conversion, deleted_end) && !deleted_end) {
        s.ErrorMessage = std::string("ERROR: deleting product code conversion record due to ") + kCrLf + NexbaseText();
        iMsgStyle = kStyleStop;
        break;
      }
      s.ProdConvFilesUpdated = 1;
      ++count;
      // The message is replaced on each round, so only the last count is left in it.
      s.ErrorMessage = Count(count) + " product code conversion record(s) deleted." + kCrLf;
      end = false;
    }
    // When the very first deletion fails the count is also 0; the test of the style keeps that
    // error from being replaced by "not found".
    if (count == 0 && iMsgStyle != kStyleStop)
      s.ErrorMessage = std::string("Product code conversion record(s) not found.") + kCrLf;
    // A failed close is added to the message and does not hold back the deletion of the location
    // record.
    if (!store_.CloseConversions()) {
      iMsgStyle = kStyleStop;
      s.ErrorMessage += std::string(kCrLf) + "Unable to close product code conversion file !" + kCrLf + NexbaseText();
    }
    // The record read first is read again: the conversion file's reads left it behind.
    record = key;
    // The read must find the record, but a deletion that returns false is an error only when end
    // is clear.
    if (!store_.ReadProfile(record, false, 0, end, kProfileKeyAll) || end ||
        (!store_.DeleteProfile(record, true, end) && !end))
      return fail(std::string("Error deleting business location record:") + kCrLf + NexbaseText());
    s.NexusFilesUpdated = 1;
    s.ErrorMessage += "Business location record deleted.";
    return CloseProfileFile(database);
  }

  controls_["lblSNDCurCompID"].caption = company;
  // With true, DeleteStateNexus works in the database opened above and leaves it open even when it
  // fails, so fail closes it here. Scope 1 deletes the state records themselves.
  if (DeleteStateNexus(1, true) == shell::kFailure) return fail(s.ErrorMessage);
  // Every local nexus record of the company, whatever its location and state.
  while (true) {
    // The key is built anew each round because the read overwrites it; deleting the record found
    // is what moves the loop on.
    taxdata::loclnexus local;
    std::memset(&local, ' ', sizeof local);
    std::memcpy(local.company_id, key.company_id, sizeof local.company_id);
    if (!store_.ReadLocalNexus(local, false, 0, end, kLocalKeyCompany) || end) break;
    if (!store_.DeleteLocalNexus(local, true, end) && !end)
      return fail(std::string("Error deleting local nexus record(s): ") + kCrLf + NexbaseText());
    s.NexusFilesUpdated = 1;
  }
  // A conversion file that will not open is noted in the message and the profile records are still
  // deleted, whereas the location branch gives up in that case.
  if (!store_.OpenConversions('t')) {
    s.ErrorMessage += std::string("Error opening product code conversion file:") + kCrLf + NexbaseText() + kCrLf;
  } else {
    int count = 0;
    bool failed = false;
    while (true) {
      prodconv_data conversion;
      std::memset(&conversion, ' ', sizeof conversion);
      std::memcpy(conversion.company_id, key.company_id, sizeof conversion.company_id);
      if (!store_.ReadConversion(conversion, false, 0, end, kConversionKeyCompany) || end) break;
      // A deletion that fails ends this loop only; the conversion file is still closed and the
      // profile records still follow.
      if (!store_.DeleteConversion(conversion, end) && !end) {
        s.ErrorMessage +=
            std::string("ERROR: deleting product code conversion record due to ") + kCrLf + NexbaseText() + kCrLf;
        iMsgStyle = kStyleStop;
        failed = true;
        break;
      }
      s.ProdConvFilesUpdated = 1;
      ++count;
      // This assignment drops what DeleteStateNexus left in the message. With no conversions at
      // all, the "not found" text is appended instead and "State nexus records deleted." stays in
      // front of it.
      s.ErrorMessage = Count(count) + " product code conversion record(s) deleted." + kCrLf;
    }
    // A failed first deletion is reported as such, not as records missing.
    if (count == 0 && !failed) s.ErrorMessage += std::string(" Product code conversion records not found.") + kCrLf;
    if (!store_.CloseConversions()) {
      iMsgStyle = kStyleStop;
      s.ErrorMessage += std::string(kCrLf) + "Unable to close product code conversion file !" + kCrLf + NexbaseText();
    }
  }
  merchant_profile master = key;
  master.master_flag = 'Y';
  // A master record that is not found is passed over, and the locations below are still removed.
  if (store_.ReadProfile(master, false, 0, end, kProfileKeyMasterCompany) && !end) {
    if (!store_.DeleteProfile(master, true, end) && !end)
      return fail(std::string("Error deleting company master record:") + kCrLf + NexbaseText());
    s.NexusFilesUpdated = 1;
  }
  // Changing master_flag to 'N' turns the same company key into a lookup of its locations. One
  // goes each round until a read finds none.
  while (true) {
    merchant_profile location = key;
    location.master_flag = 'N';
    if (!store_.ReadProfile(location, false, 0, end, kProfileKeyMasterCompany) || end) break;
    if (!store_.DeleteProfile(location, true, end) && !end)
      return fail(std::string("Error deleting business location record:") + kCrLf + NexbaseText());
    s.NexusFilesUpdated = 1;
  }
  s.ErrorMessage += "Company master record deleted.";
  iMsgStyle = kStyleInformation;
  return CloseProfileFile(database);
}

}  // namespace nexus
