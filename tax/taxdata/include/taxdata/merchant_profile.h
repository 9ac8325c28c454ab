// Company profile record, file "npcomprf": the company master record ('Y' at byte 0) and one record
// per business location ('N').
#pragma once

#include "taxdata/address_group.h"

namespace taxdata {

struct merchant_profile {
  char master_flag;          // 'Y' company master (the default profile), 'N' business location
  char company_id[20];
  char state[2];
  char business_location[13];
  char cost_center[10];
  char division[20];
  char zip_code[5];
  char geo_code[2];
  char city[26];
  char county_code[3];
  char county_name[26];
  char service_flag;         // blank nonservice, 'R' rental, 'S' service
  char effective_date[8];
  char expiry_date[8];
  char use_jurisdiction;
  char use_audit_file;
  char tax_all_states;       // 'N': nexus comes from the state and local nexus files
  char use_master_nexus;
  char audit_file_name[20];
  AddressGroup ship_from;
  char business_place;
  char flag_234;
  AddressGroup order_origin;
  char flag_299;
  char flag_300;
  AddressGroup order_acceptance;
  char flag_365;
  char flag_366;
  char use_error_file;
  char use_keva;
  char use_keva_expiry;
  char text_1[50];
  char text_2[50];
  char text_3[50];
  char flags[10];
};
static_assert(sizeof(merchant_profile) == 530);

}  // namespace taxdata
