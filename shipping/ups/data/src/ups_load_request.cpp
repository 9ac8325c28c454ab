// LOAD: a shipper's chart source, a commitment table from an import file, the zone charts.
#include <string>
#include <vector>

#include "foundation/tables/commitment_table.h"
#include "foundation/server/server_log.h"
#include "foundation/tm/tm_request_hooks.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/library_name_address.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_load_request.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

constexpr int16_t kFileNotIdentified = 27;

// A name without any directory part, so that a client never chooses a path.
bool bare_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Both slash styles and the drive colon are refused on every platform. The cast matters where
    // char is signed: a byte such as 0xE9 would otherwise count as -23 and be rejected as a
    // control character.
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Pairs each service id with its symbol from the loaded service information, for the compiler that
// reads the chart source.
std::vector<ServiceSymbol> service_symbols() {
  std::vector<ServiceSymbol> symbols;
  for (const foundation::ServiceEntry& entry : ups_server().services.entries)
    symbols.push_back({entry.head.id, entry.symbol()});
  return symbols;
}

// A service set through the program hooks wins. Otherwise one library object, made on first need
// and kept for the life of the process, is shared by later calls, so the pointer stays valid.
NameAddress* name_address() {
  static LibraryNameAddress library;
  NameAddress* given = ups_program_hooks().name_address;
  return given != nullptr ? given : &library;
}

// Finds the shipper, checks the file name, then compiles the chart source into that shipper's
// chart table. The parser's status is the answer, and its messages go to the server log.
int16_t load_rates(TokenList* request) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0)
    return status;
  // Must come before ups_record_at, which reads the table's bytes as UPS records.
  if (!is_ups_table(server.shippers)) return kStatusUnknownError;
  std::string name;
  if (!tok::get_text(request, tok::kFileName, 0, &name) || !bare_name(name)) return kFileNotIdentified;
  // The id is kept because the callback below looks the shipper up afresh and does not rely on
  // this index still being right.
  const int16_t shipper_id = ups_record_at(server.shippers, index).head.id;
  trn_release_worker();

  // A chart table made by the first chart goes into the shipper record at once.
  ShipperChartSink sink(*server.resources, ups_record_at(server.shippers, index).chart_table,
                        [&server, shipper_id](int16_t table_id) {
                          size_t at = 0;
                          // False tells the sink that the new chart table could not be recorded,
                          // here because the shipper is no longer in the table.
                          if (foundation::shp_find_shipper(nullptr, shipper_id, 0, &server.shippers, &at, 0) != 0)
                            return false;
                          foundation::UpsShipperRecord record = ups_record_at(server.shippers, at);
                          record.chart_table = table_id;
                          ups_set_record(server.shippers, at, record);
                          return foundation::shp_save_table(*server.resources, server.shippers);
                        });
  UpsChartCompiler compiler(sink, service_symbols(), name_address());
  const std::string path = foundation::cmt_import_directory() + "/" + name;
  // std::ref makes the parser work on this compiler object itself and not on a copy.
  return rate_parse_chart_file(std::ref(compiler), path.c_str(),
                               [](const char* text, uint8_t colour) { foundation::srv_log(text, colour); });
}

int16_t load_commitments(TokenList* request) {
  UpsServer& server = ups_server();
  int16_t kind = 0;
  tok::get_short(request, tok::kResType, 0, &kind);
  // Only the city and ZIP kinds can be imported; any other RESTYPE is answered with 58 before the
  // origin is looked up.
  if (kind != foundation::kCommitByCity && kind != foundation::kCommitByZip) return kStatusUnsupported;
  int16_t target = 0;
  if (int16_t status = foundation::cmt_table_resource(&server.origins, request, kind, &target); status != 0)
    return status;
  trn_release_worker();
  return foundation::cmt_load_file(request, *server.resources, target);
}

int16_t load_zone_charts(TokenList* request) {
  int16_t mode = 1;
  tok::get_short(request, tok::kBulk, 0, &mode);
  // Only an explicit 2 selects the second mode; a value such as 0 or 5 falls back to 1.
  if (mode != 2) mode = 1;
  const UpsProgramHooks& hooks = ups_program_hooks();
  if (!hooks.load_zone_charts) return kStatusUnsupported;
  trn_release_worker();
  return hooks.load_zone_charts(mode);
}

}  // namespace

int16_t ups_load_request(TokenList* request, TokenList*, UpsConnectionContext&) {
  // The loaders dereference the resource file without a check of their own, so this test has to
  // come before the dispatch.
  if (!ups_server().resources) return kStatusUnknownError;
  switch (tok::object_of(request)) {
    case tok::kRate:
      return load_rates(request);
    case tok::kCommitment:
      return load_commitments(request);
    case tok::kBulk:
      return load_zone_charts(request);
    default:
      return kStatusUnsupported;
  }
}

}  // namespace ups
