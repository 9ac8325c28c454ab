// The nexus database as the toolkit library opens it: the company profile, state nexus and local
// nexus files alone, without the tables of NEXBASE's open ('t' update in TOOLKITOUT, 'o' read in
// TOOLKITOUT, any other mode read in QLTOUT). Failures are left in the tax record.
#pragma once

namespace adminlib {

bool toolkit_open_nexus(char mode);
bool toolkit_close_nexus();

}  // namespace adminlib
