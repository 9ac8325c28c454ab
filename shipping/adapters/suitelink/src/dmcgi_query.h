// One query to the merchant CGI: POST of the query, a line feed and a zero byte to
// "/Dravenport/Merchant/Bin/DMCGI.exe" on the configured server, and the reply read in pieces
// of 2000 bytes. The server is a host name (HTTP on port 80) or an "http://" or "https://" URL
// with an optional port; HTTPS checks the server's certificate.
#pragma once

#include <string>

#include "debug_file.h"

namespace suitelink {

inline constexpr std::size_t kReadPiece = 2000;
inline constexpr std::size_t kReplyLimit = 16u << 20;

// The reply text (up to its first zero byte), or false with the failure's message.
[[nodiscard]] bool query_dmcgi(const std::string& server, const std::string& query, const DebugFile& debug, std::string* reply,
                 std::string* message);

}  // namespace suitelink
