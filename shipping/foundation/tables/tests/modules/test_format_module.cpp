// A format module for the host's tests. Which formats it has, and its carrier resource, depend on
// the kind it is built as. Every message it gets is written to a journal that the tests read
// through test_format_journal.
//
// The formats: message 2 wants 155 PRINTER 1 to 9999 (else 85); message 3 fails with 45 when the
// request holds 166 VALUE "FAIL" (the document stays in the slot), and otherwise plans as many
// batches as 196 COUNT says (1 without it); message 4 sends one batch per call as 153 DATA
// "batch i of n host h" (h the first byte of the host data, or -1) with 9 MORE. Message 9 adopts
// the host's resource instance and notes the text of its resource 77.
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/tables/fmt_contract.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace foundation;

namespace {

struct Format {
  int16_t document;
  int16_t type;
  const char* name;
  const char* variant;
};

#if defined(TEST_FORMAT_UPS_THREE)
constexpr uint8_t kId[] = {0xC6, 0xE2, 0x05, 0x00, 0x02, 0x00};
constexpr Format kFormats[] = {{21, 1, "Test Label", "Standard"},
                               {22, 2, "Test Manifest", "Standard"},
                               {23, 3, "Test Waybill", "Standard"}};
#elif defined(TEST_FORMAT_UPS_PAIR)
constexpr uint8_t kId[] = {0xC6, 0xE2, 0x05, 0x00, 0x02, 0x00};
constexpr Format kFormats[] = {{30, 1, "Test Tag", "Standard"}, {30, 1, "Test Tag Compact", "Compact"}};
#elif defined(TEST_FORMAT_DHL)
constexpr uint8_t kId[] = {0xC6, 0xE2, 0x05, 0x00, 0x09, 0x00};
constexpr Format kFormats[] = {{40, 5, "Test Airbill", "Standard"}};
#elif defined(TEST_FORMAT_BAD_MAGIC)
constexpr uint8_t kId[] = {0xC7, 0xE2, 0x05, 0x00, 0x02, 0x00};
constexpr Format kFormats[] = {{50, 1, "Test Misfit", "Standard"}};
#endif

std::string g_journal;

struct Document {
  int16_t batches;
  int16_t sent;
};

void note(int ordinal, int16_t message, const char* detail = "") {
  char line[96];
  std::snprintf(line, sizeof line, "%d:%d%s;", ordinal, message, detail);
  g_journal += line;
}

int16_t run(int ordinal, int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  const Format& format = kFormats[ordinal - 1];
  switch (message) {
    case FMT_INIT: {
      std::string detail;
      if (host_data != nullptr) {
        fmt_init_module(host_data);
        const char* text = static_cast<const char*>(res_get(77));
        detail = "+binding:" + (text != nullptr ? std::string(text, res_size_of(77)) : std::string("none"));
        if (text != nullptr) res_release(77);
      }
      note(ordinal, message, detail.c_str());
      return 0;
    }
    case FMT_DESCRIBE:
      note(ordinal, message);
      tok_add_short(reply, 118, 0, format.document);
      tok_add_string(reply, 119, format.name);
      tok_add_short(reply, 229, 0, format.type);
      tok_add_string(reply, 165, "TESTSCRIPT");
      return 0;
    case FMT_VARIANT:
      note(ordinal, message);
      tok_add_string(reply, 119, format.variant);
      return 0;
    case FMT_STOCKS:
      note(ordinal, message);
      for (int16_t stock : {int16_t(7), int16_t(1000 + format.document)}) {
        char name[32];
        std::snprintf(name, sizeof name, "Stock %d", stock);
        tok_add_string(reply, 119, name);
        tok_add_string(reply, 177, stock == 7 ? "PLAIN" : "FORM");
        tok_add_short(reply, 118, 0, stock);
        tok_add_short(reply, 53, 3, 11000);
        tok_add_short(reply, 89, 3, 8500);
      }
      return 0;
    case FMT_LIST:
      note(ordinal, message);
      tok_add_string(reply, 119, "Closed day");
      tok_add_string(reply, 118, host_data != nullptr ? "with host data" : "no host data");
      return 0;
    case FMT_VALIDATE: {
      note(ordinal, message);
      int16_t printer = 0;
      tok_get_short(request, 155, 0, 0, 1, &printer);
      return printer >= 1 && printer <= 9999 ? 0 : 85;
    }
    case FMT_BUILD: {
      note(ordinal, message);
      auto* document = new Document{1, 0};
      *slot = document;
      const char* value = "";
      if (tok_get_string(request, 166, 0, &value) != 0 && std::strcmp(value, "FAIL") == 0) return 45;
      int16_t count = 0;
      if (tok_get_short(request, 196, 0, 0, 1, &count) != 0 && count > 0) document->batches = count;
      return 0;
    }
    case FMT_OUTPUT: {
      note(ordinal, message);
      auto* document = static_cast<Document*>(*slot);
      if (document == nullptr) return 3;
      ++document->sent;
      int host = host_data != nullptr ? *static_cast<const uint8_t*>(host_data) : -1;
      char line[64];
      std::snprintf(line, sizeof line, "batch %d of %d host %d", document->sent, document->batches, host);
      tok_add_string(reply, 153, line);
      tok_add_boolean(reply, 9, document->sent < document->batches ? 1 : 0);
      return 0;
    }
    case FMT_FREE:
      note(ordinal, message);
      delete static_cast<Document*>(*slot);
      *slot = nullptr;
      return 0;
    default:
      note(ordinal, message);
      return 3;
  }
}

}  // namespace

extern "C" {

API_EXPORT int16_t test_format_1(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return run(1, m, q, r, s, h);
}
#if !defined(TEST_FORMAT_DHL) && !defined(TEST_FORMAT_BAD_MAGIC)
API_EXPORT int16_t test_format_2(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return run(2, m, q, r, s, h);
}
#endif
#if defined(TEST_FORMAT_UPS_THREE)
API_EXPORT int16_t test_format_3(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return run(3, m, q, r, s, h);
}
#endif

// The messages received since the last call, and a fresh journal.
API_EXPORT const char* test_format_journal() {
  static std::string taken;
  taken.swap(g_journal);
  g_journal.clear();
  return taken.c_str();
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {1, "test_format_1"},
#if !defined(TEST_FORMAT_DHL) && !defined(TEST_FORMAT_BAD_MAGIC)
    {2, "test_format_2"},
#endif
#if defined(TEST_FORMAT_UPS_THREE)
    {3, "test_format_3"},
#endif
    {0, nullptr},
};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, kFormatIdResource, kId, sizeof kId},
    {0, 0, nullptr, 0},
};

}
