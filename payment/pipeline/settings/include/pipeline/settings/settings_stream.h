// The stream form of the component settings, as the pipeline file keeps it: a 32-bit version and
// revision, then the members in declaration order; texts as a 32-bit byte count followed by
// UTF-16LE with its terminator (a count of 0 is a null text, read as empty). All little-endian.
//
// The SSL component has written revisions 0 to 4; Load upgrades the older ones. Load stores each
// member as it is read, so a stream that ends early leaves the members read before it changed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pipeline/settings/component_settings.h"
#include "platform/com/hresult.h"
#include "platform/com/stream.h"

namespace cardpipe {

using platform::com::HRESULT;
using platform::com::IStream;
using platform::com::STG_E_OLDDLL;
using platform::com::STG_E_OLDFORMAT;
using platform::com::STG_E_READFAULT;
using platform::com::STG_E_WRITEFAULT;

constexpr std::int32_t kSettingsStreamVersion = 0;
constexpr std::int32_t kDirectStreamRevision = 0;
constexpr std::int32_t kSslStreamRevision = 4;

// A stored text longer than this is taken for a damaged stream, not allocated.
constexpr std::uint32_t kMaxStreamTextBytes = 1u << 20;

[[nodiscard]] std::vector<std::uint8_t> SaveDirectSettings(const DirectSettings& settings);
[[nodiscard]] std::vector<std::uint8_t> SaveSslSettings(const SslSettings& settings);

// S_OK; STG_E_OLDFORMAT for a newer version, STG_E_OLDDLL for an older one; STG_E_READFAULT for
// a stream that ends early or holds a text that is not one.
[[nodiscard]] HRESULT LoadDirectSettings(std::span<const std::uint8_t> stream, DirectSettings& settings);
// secure_host_location: the default base URL an upgrade from before revision 3 puts in place.
[[nodiscard]] HRESULT LoadSslSettings(std::span<const std::uint8_t> stream, SslSettings& settings,
                        const std::string& secure_host_location);

// The same on a host's stream, from its seek pointer: Load reads no byte past the settings (the
// pipeline file keeps every component's stream one after the other), and a stream that ends early
// gives STG_E_READFAULT; a failing read or write gives the stream's own code. A write the stream
// takes only in part gives STG_E_WRITEFAULT.
[[nodiscard]] HRESULT LoadDirectSettings(IStream* stream, DirectSettings& settings);
[[nodiscard]] HRESULT LoadSslSettings(IStream* stream, SslSettings& settings, const std::string& secure_host_location);
[[nodiscard]] HRESULT SaveDirectSettings(IStream* stream, const DirectSettings& settings);
[[nodiscard]] HRESULT SaveSslSettings(IStream* stream, const SslSettings& settings);

// The most a saved stream takes: two bytes for each character of the eleven texts plus the rest.
std::uint64_t DirectStreamSizeMax(const DirectSettings& settings);
std::uint64_t SslStreamSizeMax(const SslSettings& settings);

}  // namespace cardpipe
