#include "shiphub/tables/fixed_lists.h"

namespace shiphub {
namespace {

constexpr PaymentTerm kPaymentTerms[] = {
    {1, "SHIPPER", "DDP", "Prepaid"},
    {2, "CONSIGNEE", "EXW", "Freight Collect"},
    {3, "FOB", "FOB", "FOB Port of Export"},
    {4, "CFR", "CFR", "Cost & Freight"},
    {5, "CIF", "CIF", "Cost, Insurance & Freight"},
    {6, "DDU", "DDU", "Delivered Duty/Tax Unpaid"},
    {7, "CIP", "CIP", "Carriage and Insurance Paid"},
    {8, "CPT", "CPT", "Carriage Paid"},
    {9, "DAF", "DAF", "Delivered at Fontier"},
    {10, "DEQ", "DEQ", "Delivered Ex Quay"},
    {11, "DES", "DES", "Delivered Ex Ship"},
    {12, "FAS", "FAS", "Free Alongside Ship"},
    {13, "FCA", "FCA", "Free Carrier"},
    {14, "DVU", "DVU", "Delivered Duty Paid, V.A.T. Unpaid"},
};

constexpr PackageType kPackageTypes[] = {
    {1, "CUSTOM", "Customer Packaging"}, {100, "PAK", "Carrier PAK"},       {101, "BOX", "Carrier Box"},
    {102, "TUBE", "Carrier Tube"},       {103, "LETTER", "Carrier Letter"},
};

constexpr Commitment kCommitments[] = {
    {9, "NEXTDAY_8_00_AM", "Next Day 8:00 AM"},
    {11, "NEXTDAY_8_30_AM", "Next Day 8:30 AM"},
    {20, "NEXTDAY_10_30_AM", "Next Day 10:30 AM"},
    {40, "NEXTDAY_12_00_NOON", "Next Day 12:00 Noon"},
    {44, "NEXTDAY_1_30_PM", "Next Day 1:30 PM"},
    {48, "NEXTDAY_3_00_PM", "Next Day 3:00 PM"},
    {52, "NEXTDAY_4_30_PM", "Next Day 4:30 PM"},
    {55, "NEXTDAY_5_00_PM", "Next Day 5:00 PM"},
    {60, "NEXTDAY", "Next Day"},
    {80, "TWODAY_12_00_NOON", "2nd Day 12:00 Noon"},
    {88, "TWODAY_3_00_PM", "2nd Day 3:00 PM"},
    {92, "TWODAY_4_30_PM", "2nd Day 4:30 PM"},
    {95, "TWODAY_5_00_PM", "2nd Day 5:00 PM"},
    {100, "TWODAY", "2nd Day"},
    {108, "THREEDAY_3_00_PM", "3 Days 3:00 PM"},
    {112, "THREEDAY_4_30_PM", "3 Days 4:30 PM"},
    {115, "THREEDAY_5_00_PM", "3 Days 5:00 PM"},
    {120, "THREEDAY", "3 Days"},
    {132, "FOURDAY_4_30_PM", "4 Days 4:30 PM"},
    {135, "FOURDAY_5_00_PM", "4 Days 5:00 PM"},
    {140, "FOURDAY", "4 Days"},
    {160, "FIVEDAY", "5 Days"},
    {180, "SIXDAY", "6 Days"},
    {200, "SEVENDAY", "7 Days"},
    {30000, "FOREVER", "No Commitment"},
};

}  // namespace

std::span<const PaymentTerm> payment_terms() { return kPaymentTerms; }
std::span<const PackageType> package_types() { return kPackageTypes; }
std::span<const Commitment> commitments() { return kCommitments; }

}  // namespace shiphub
