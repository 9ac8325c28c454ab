// VERIFY_ZIP: open with the county file, look up, write the entries (those of the county named,
// when any lies in it), close.
#include "verify_zip.h"

#include <cstdio>

#include "result_text.h"
#include "zip020.h"
#include "zip/io/zipioseq.h"

namespace zipengine {
namespace {

void put_number(char* out, std::size_t width, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", static_cast<int>(width), value);
  std::memcpy(out, text, width);
}

// Count, code and message, with the NUL after count entries.
void write_head(VerifyZipResult& out, int count, int code, const char* message) {
  put_number(out.count, sizeof out.count, count);
  put_number(out.return_code, sizeof out.return_code, code);
  put_message(out.message, message);
  reinterpret_cast<char*>(out.entries)[count * sizeof(VerifyZipEntry)] = '\0';
}

void write_entry(const Zip020Entry& from, const zipio::ZipStateTable& states, VerifyZipEntry& to) {
  put_alpha_code(to.state, states, from.state_code);
  copy(to.zip, from.zip);
  copy(to.range_end, from.range_end);
  copy(to.geo, from.geo);
  copy(to.city, from.city);
  copy(to.county_code, from.county_code);
  copy(to.county_name, from.county_name);
  to.city_limits = city_limits_code(from.city_limits);
}

// The state table of VERIFY_ZIP's own, apart from the engine's.
zipio::ZipStateTable& own_states() {
  static zipio::ZipStateTable table;
  return table;
}

}  // namespace

int zip_verify(Engine& e, const VerifyZipRequest& request, VerifyZipResult& out) {
  static Zip020Block block;
  std::memset(&block, ' ', sizeof block);
  block.function_code = ZIP_FC_OPEN_WITH_COUNTY;
  int code = zip_run_block(e, block);
  if (code != ZIP_RC_OK) {
    write_head(out, 0, code, zipio::zipio_error_text());
    zip_close_files(e);  // the zip master stays open when only the county file failed
    return code;
  }

  std::memset(&block, ' ', sizeof block);
  block.function_code = ZIP_FC_LOOKUP;
  copy_c_string(block.request.state, request.state);
  copy_c_string(block.request.zip, request.zip);
  copy_c_string(block.request.city, request.city);
  if (std::memcmp(request.state, "CN", 2) == 0 || std::memcmp(request.state, "52", 2) == 0) {
    std::memcpy(block.request.zip, request.postal_code, 5);
    block.request.zip_ext[0] = request.postal_code[5];
  }
  code = zip_run_block(e, block);
  zipio::ZipStateTable& states = own_states();
  if (!zipio::zipioseq_load_states(states)) code = ZIP_RC_NO_TABLES;
  if (code >= 1 && code <= 11) {
    write_head(out, 0, code, zipio::zipio_error_text());
    zip_close_files(e);
    return code;
  }
  put_number(out.return_code, sizeof out.return_code, code);
  put_last_error(out.message);

  int count = 0;
  const bool county_given = !unset(request.county_name);
  if (county_given && !unset(block.entries[0].city)) {
    for (int i = 0; i < ZIP_MAX_ENTRIES && !unset(block.entries[i].city); ++i)
      if (same(block.entries[i].county_name, request.county_name))
        write_entry(block.entries[i], states, out.entries[count++]);
  }
  const bool county_matched = count > 0;
  if (!county_matched) {
    for (int i = 0; i < ZIP_MAX_ENTRIES && !unset(block.entries[i].state_code); ++i)
      write_entry(block.entries[i], states, out.entries[count++]);
  }
  put_number(out.count, sizeof out.count, count);
  reinterpret_cast<char*>(out.entries)[count * sizeof(VerifyZipEntry)] = '\0';
  block.function_code = ZIP_FC_CLOSE;
  (void)zip_run_block(e, block);  // a close sets no code of its own

  if (county_given && !county_matched) {
    code = ZIP_RC_COUNTY_NOT_FOUND;
    put_number(out.return_code, sizeof out.return_code, code);
    put_message(out.message, "County passed and not found");
  } else if (code != ZIP_RC_OK) {
    put_last_error(out.message);  // the close may have left a later failure
  }
  return code;
}

}  // namespace zipengine
