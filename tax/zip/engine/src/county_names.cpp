// County names of the US matches, read from the county file by state and county code.
#include <cstring>

#include "search.h"
#include "text_field.h"
#include "zip/io/zipiodb.h"

namespace zipengine {

void zip_fill_county_names(std::vector<Match>& matches) {
  const Match* previous = nullptr;
  for (Match& m : matches) {
    if (m.canadian || m.other_state) continue;
    // Consecutive matches of one county share the name read for the first.
    if (previous && same(previous->state_code, m.state_code) && same(previous->county_code, m.county_code)) {
      copy(m.county_name, previous->county_name);
      continue;
    }
    zipio::CountyRec county;
    std::memset(&county, ' ', sizeof county);
    copy(county.state_code, m.state_code);
    copy(county.county_code, m.county_code);
    bool end = false;
    if (zipio::zipiodb_read_county(county, zipio::ZipRead::equal, end))
      copy(m.county_name, county.county_name);
    else if (end)
      put(m.county_name, "County Unknown");
    else
      blank(m.county_name);
    previous = &m;
  }
}

}  // namespace zipengine
