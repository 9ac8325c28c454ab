// Names and numbers: byte order, dotted addresses, this host's name, host and protocol lookups.
//
// The records that gethostbyname and getprotobyname return live in per-thread storage, as the
// original's did: valid until the thread's next call of the same function.
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/win_errors.h"
#include "wsock32_state.h"

using namespace platform::winsock;
using wsock32::fail;

namespace {

// Answers name, address and protocol lookups through the system's resolver and converts the
// results to the library's own records. The lookups first require that the library was started,
// and report failures through fail; the byte-order and dotted-address conversions work without a
// start. Each lookup copies what it found into a record that owns the strings and arrays, then
// fills an entry whose pointers lead into that same record.
struct HostRecord {
  std::string name;
  std::vector<uint32_t> addresses;
  std::vector<char*> address_list;
  // Holds only the closing null, so a caller walking the aliases stops at once.
  char* no_aliases[1] = {nullptr};
  HostEnt entry{};
};

struct ProtocolRecord {
  std::string name;
  char* no_aliases[1] = {nullptr};
  ProtoEnt entry{};
};

// Maps a getaddrinfo result to a WSA code; a result not listed counts as not recoverable.
uint32_t lookup_error(int result) {
  switch (result) {
    case EAI_NONAME:
      return platform::win::WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
      return platform::win::WSATRY_AGAIN;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return platform::win::WSANO_DATA;
    default:
      return platform::win::WSANO_RECOVERY;
  }
}

// The protocols every stack knows, for a system without /etc/protocols.
struct KnownProtocol {
  const char* name;
  int16_t number;
};
constexpr KnownProtocol kKnownProtocols[] = {{"ip", 0}, {"icmp", 1}, {"tcp", 6}, {"udp", 17}};

}  // namespace

extern "C" {

API_EXPORT uint16_t wsock_htons(uint16_t value) { return htons(value); }
API_EXPORT uint16_t wsock_ntohs(uint16_t value) { return ntohs(value); }

API_EXPORT uint32_t wsock_inet_addr(const char* text) {
  in_addr address;
  // inet_aton also takes shortened forms: "10.1" gives 10.0.0.1. The value stays in network byte
  // order.
  if (!text || !*text || inet_aton(text, &address) == 0) return kInaddrNone;
  return address.s_addr;
}

API_EXPORT char* wsock_inet_ntoa(InAddr address) {
  thread_local std::array<char, 16> text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&address.s_addr);
  std::snprintf(text.data(), text.size(), "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
  return text.data();
}

API_EXPORT int wsock_gethostname(char* name, int length) {
  if (!wsock32::started()) return fail(platform::win::WSANOTINITIALISED);
  char host[256] = {};
  // Leaving out the last byte of the zeroed array keeps the name terminated even if it was cut.
  if (gethostname(host, sizeof host - 1) != 0) return wsock32::fail_errno(errno);
  // The null needs room too: a name of 5 characters takes a length of at least 6.
  if (!name || length <= static_cast<int>(std::strlen(host))) return fail(platform::win::WSAEFAULT);
  std::strcpy(name, host);
  return 0;
}

// A dotted address is returned as itself; no name or an empty one means this host.
API_EXPORT HostEnt* wsock_gethostbyname(const char* name) {
  if (!wsock32::started()) {
    fail(platform::win::WSANOTINITIALISED);
    return nullptr;
  }
  char host[256] = {};
  if (!name || !*name) {
    gethostname(host, sizeof host - 1);
    name = host;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing an address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  if (int result = getaddrinfo(name, nullptr, &hints, &found)) {
    fail(lookup_error(result));
    return nullptr;
  }
  thread_local HostRecord record;
  // The canonical name belongs to the result list, so it is copied before freeaddrinfo.
  record.name = found->ai_canonname ? found->ai_canonname : name;
  record.addresses.clear();
  for (const addrinfo* a = found; a; a = a->ai_next) {
    uint32_t address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
    bool seen = false;
    for (uint32_t known : record.addresses) seen = seen || known == address;
    if (!seen) record.addresses.push_back(address);
  }
  freeaddrinfo(found);
  record.address_list.clear();
  // Pointers are taken only once the vector is complete, because a further push_back could move
  // the addresses and leave them dangling.
  for (uint32_t& address : record.addresses) record.address_list.push_back(reinterpret_cast<char*>(&address));
  record.address_list.push_back(nullptr);
  record.entry = HostEnt{record.name.data(), record.no_aliases, static_cast<int16_t>(kAfInet), 4,
                         record.address_list.data()};
  return &record.entry;
}

API_EXPORT ProtoEnt* wsock_getprotobyname(const char* name) {
  if (!wsock32::started()) {
    fail(platform::win::WSANOTINITIALISED);
    return nullptr;
  }
  if (!name) {
    fail(platform::win::WSAEFAULT);
    return nullptr;
  }
  thread_local ProtocolRecord record;
  protoent entry;
  protoent* found = nullptr;
  char buffer[1024];
  // Marks "not found" with -1, as 0 is a valid number, that of "ip".
  int number = -1;
  // The found strings lie in the local buffer, so the name is copied into the record. An error or
  // a missing entry leads to the built-in table, which compares names exactly, including case.
  if (getprotobyname_r(name, &entry, buffer, sizeof buffer, &found) == 0 && found) {
    record.name = found->p_name;
    number = found->p_proto;
  } else {
    for (const KnownProtocol& known : kKnownProtocols) {
      if (std::strcmp(known.name, name) == 0) {
        record.name = known.name;
        number = known.number;
      }
    }
  }
  if (number < 0) {
    fail(platform::win::WSANO_DATA);
    return nullptr;
  }
  record.entry = ProtoEnt{record.name.data(), record.no_aliases, static_cast<int16_t>(number)};
  return &record.entry;
}

}  // extern "C"
