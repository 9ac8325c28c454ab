// The carrier's manifest file "<id>.SPS" of a band: a count line, one record line per shipment
// and, for FTP, the two trailer lines; fields separated by "|", lines ended by a line feed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expquote/rating/dhl_package.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tm/tm_request_shipments.h"

namespace dhl {

// Field 41 and field 51's codes and the content block's code, fixed.
inline constexpr const char* kDriveTransferCode = "D";  // field 41 on a drive ("N" for FTP)
inline constexpr const char* kDomesticLabelCode = "L";  // field 51 for USA domestic labels
inline constexpr const char* kAirwaybillCode = "A";     // field 51 otherwise
inline constexpr const char* kContentBlockCode = "C";

struct ManifestField {
  std::string value;
  size_t width;
};

// The value cut to the width, trailing blanks removed, "|", CR and LF as blanks, one blank when
// empty, then "|".
std::string dhl_manifest_field(const ManifestField& field);

struct ShipmentPackage {
  DhlPackage package;
  std::vector<CommodityLineData> contents;
};

struct ManifestShipment {
  std::vector<ShipmentPackage> packages;
};

// The record line of one shipment, line feed included.
std::string dhl_record_line(const foundation::DhlShipperRecord& shipper, const std::string& shipment_id,
                            const ManifestShipment& shipment, bool ftp);

// Totals over the band for the FTP trailer.
struct ManifestTotals {
  long shipments = 0, packages = 0;
  long weight = 0, billable = 0, dimensional = 0;  // tenths of a pound
  long base = 0, special = 0;                      // cents
  void add(const ManifestShipment& shipment);
};
std::string dhl_trailer_lines(const std::string& shipment_id, const ManifestTotals& totals);

}  // namespace dhl
