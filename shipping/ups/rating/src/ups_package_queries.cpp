/*
 * Answers two questions about a package that a request describes: its tracking number, and whether
 * its route is a groundsaver one. Both go through routed_package, which reads the tokens into a
 * fresh record, finds the shipper and routes the package; a status other than 0 from it ends the
 * query before anything is added to the reply. The variants ending in _in take their environment
 * as an argument, the others use the server's.
 */
#include <cstring>
#include <string>

#include "foundation/ipc/token_stubs.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/rating/ups_package_tokens.h"
#include "ups/rating/ups_tracking_number.h"

namespace ups {

namespace {

constexpr int16_t kTokTracknbr = 94;
constexpr int16_t kTokValue = 166;

// The request's package, its enabled shipper and its route.
int16_t routed_package(const UpsItemEnvironment& environment, TokenList* request, UpsPackageRecord* package,
                       foundation::UpsShipperRecord* shipper, RouteAnswer* answer) {
  *package = UpsPackageRecord{};
  ups_read_package_tokens(request, *package);
  size_t index = 0;
  int16_t status = foundation::shp_get_shipper(request, package->shipper_id, 0, environment.shippers, &index);
  if (status != 0) return status;
  // The table's rows may be shorter or longer than the struct, so the smaller size is copied. The
  // callers pass a zeroed shipper, which leaves fields beyond a short row at zero.
  std::memcpy(shipper, environment.shippers->record(index),
              std::min<size_t>(environment.shippers->record_size, sizeof *shipper));
  // This has to come before the route request is filled, which copies the paytype.
  if (package->paytype == 0) package->paytype = 1;
  RouteRequest route;
  route.shipper = shipper;
  route.consignee = &package->consignee;
  route.service = package->service;
  route.pkg_type = package->pkg_type;
  route.paytype = package->paytype;
  route.tpb = package->tpb != 0;
  route.calltag = package->calltag != 0;
  route.satdel = package->satdel != 0;
  return ups_route_package(environment.routing, route, answer);
}

}  // namespace

int16_t ups_query_tracking_number_in(const UpsItemEnvironment& environment, TokenList* request, TokenList* reply) {
  UpsPackageRecord package;
  foundation::UpsShipperRecord shipper{};
  RouteAnswer answer;
  if (int16_t status = routed_package(environment, request, &package, &shipper, &answer)) return status;
  // The shipper's setting is known only after routed_package, so a lookup or routing status is
  // reported ahead of this one.
  if (shipper.auto_tracking == 0) return kStatusAutoTrackingOff;
  if (int16_t status = ups_make_tracking_number(*environment.routing.resources, shipper, package)) return status;
  // The number may fill its field without a closing null, hence the bounded length. An empty
  // number adds no token, yet the query still returns 0.
  const std::string number(package.tracknbr, strnlen(package.tracknbr, sizeof package.tracknbr));
  if (!number.empty()) foundation::tok_add_string(reply, kTokTracknbr, number.c_str());
  return 0;
}

int16_t ups_query_tracking_number(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ups_query_tracking_number_in(ups_server_item_environment(), request, reply);
}

int16_t ups_query_groundsaver_in(const UpsItemEnvironment& environment, TokenList* request, TokenList* reply) {
  UpsPackageRecord package;
  foundation::UpsShipperRecord shipper{};
  RouteAnswer answer;
  if (int16_t status = routed_package(environment, request, &package, &shipper, &answer)) return status;
  foundation::tok_add_boolean(reply, kTokValue, answer.groundsaver ? 1 : 0);
  return 0;
}

int16_t ups_query_groundsaver(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ups_query_groundsaver_in(ups_server_item_environment(), request, reply);
}

}  // namespace ups
