// The handlers of the dispatcher's rows, grouped by what they serve.
#pragma once

#include <cstdint>

#include "shiphub/dispatcher/hub_connection.h"

struct TokenList;

namespace shiphub {

#define HUB_HANDLER(name) \
  [[nodiscard]] int16_t name(TokenList* request, TokenList* reply, HubConnection& connection)

// Fixed lists and the countries.
HUB_HANDLER(hub_enum_paytypes);
HUB_HANDLER(hub_enum_package_types);
HUB_HANDLER(hub_enum_commitments);
HUB_HANDLER(hub_enum_version);
HUB_HANDLER(hub_enum_nothing);
HUB_HANDLER(hub_enum_formats);
HUB_HANDLER(hub_enum_documents);
HUB_HANDLER(hub_enum_countries);

// System numbers.
HUB_HANDLER(hub_enum_system_numbers);
HUB_HANDLER(hub_query_system_number);
HUB_HANDLER(hub_modify_system_number);

// Shippers and their use.
HUB_HANDLER(hub_enum_shippers);
HUB_HANDLER(hub_add_shipper);
HUB_HANDLER(hub_modify_shipper);
HUB_HANDLER(hub_delete_shipper);
HUB_HANDLER(hub_lock_shipper);
HUB_HANDLER(hub_unlock_shipper);

// The register of programs and machines.
HUB_HANDLER(hub_register_program);
HUB_HANDLER(hub_unregister_program);
HUB_HANDLER(hub_enum_programs);

// Announcements.
HUB_HANDLER(hub_start_announce);
HUB_HANDLER(hub_announce);
HUB_HANDLER(hub_shutdown);

// Scripts.
HUB_HANDLER(hub_enum_script_applications);
HUB_HANDLER(hub_enum_scripts);
HUB_HANDLER(hub_get_script);
HUB_HANDLER(hub_modify_script);
HUB_HANDLER(hub_delete_script);
HUB_HANDLER(hub_query_print);
HUB_HANDLER(hub_print_script);

#undef HUB_HANDLER

}  // namespace shiphub
