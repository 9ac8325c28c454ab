// The three lines of a hazardous package on the certification.
#include <cstdio>
#include <string>

#include "formats/frame/field_text.h"
#include "foundation/base/text_fields.h"
#include "foundation/base/text_wrap.h"
#include "pkgperil/certification.h"

namespace pkgperil {
namespace {

// The columns of lines A and B: material name, class, identification number, packing group,
// mass, labels, service and receiver; 133 characters in all.
constexpr const char* kColumns = "%-45.45s%-11.11s%-7.7s%-6.6s%-10.10s%-20.20s%-9.9s%-25.25s";
constexpr size_t kNameWidth = 44;
constexpr size_t kClassWidth = 10;
constexpr size_t kLabelWidth = 19;

// The next count pieces of a text cut at blanks to width; the pieces it runs out of are empty.
template <size_t Count>
std::array<std::string, Count> pieces(const char* text, size_t width) {
  std::array<std::string, Count> out;
  std::string piece(width + 1, '\0');
  for (std::string& each : out) {
    if (foundation::txt_wrap_next(&text, width, piece.data()) == 1) each = piece.c_str();
  }
  return out;
}

char mark(bool on) { return on ? 'X' : ' '; }

// Ground, 3 Day Select, second day and next day, under the heading "G 3 2 N".
std::string service_marks(int16_t service) {
  char text[16];
  std::snprintf(text, sizeof text, "%c %c %c %c", mark(service == 1), mark(service == 8),
                mark(service == 4 || service == 25), mark(service == 2 || service == 3 || service == 24));
  return text;
}

}  // namespace

std::array<std::string, 3> certification_lines(const UpsPackageRecord& package, const ups::UpsHazardousItem& item) {
  const auto names = pieces<3>(item.name, kNameWidth);
  const auto classes = pieces<2>(item.hazclass, kClassWidth);
  const auto labels = pieces<2>(item.label, kLabelWidth);
  // The number's letters above its digits, however it was typed.
  char number[sizeof item.hazid];
  foundation::str_copy_max(number, item.hazid, sizeof number - 1);
  foundation::txt_remove_blanks(number);
  const std::string id = number;
  const std::string id_letters = id.substr(0, 2);
  const std::string id_rest = id.size() > 2 ? id.substr(2) : "";

  const std::string company = fmtframe::frame_field_text(package.consignee.company);
  char place[64];
  std::snprintf(place, sizeof place, "%-.15s, %-2.2s", fmtframe::frame_field_text(package.consignee.city).c_str(),
                fmtframe::frame_field_text(package.consignee.state).c_str());

  char a[256], b[256];
  std::snprintf(a, sizeof a, kColumns, names[0].c_str(), classes[0].c_str(), id_letters.c_str(), item.group, item.mass,
                labels[0].c_str(), service_marks(package.service).c_str(), company.c_str());
  std::snprintf(b, sizeof b, kColumns, names[1].c_str(), classes[1].c_str(), id_rest.c_str(), "", "", labels[1].c_str(),
                "", place);
  return {a, b, names[2]};
}

}  // namespace pkgperil
