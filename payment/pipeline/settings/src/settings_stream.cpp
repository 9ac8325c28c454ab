// Reading and writing the settings streams.
#include "pipeline/settings/settings_stream.h"

#include <algorithm>

#include "platform/com/ansi.h"

namespace cardpipe {
namespace {

class StreamWriter {
 public:
  void u16(std::int16_t value) { put(static_cast<std::uint16_t>(value), 2); }
  void u32(std::int32_t value) { put(static_cast<std::uint32_t>(value), 4); }

  void text(const std::string& value) {
    const std::u16string wide = platform::com::ansi_to_wide(value);
    put(static_cast<std::uint32_t>(2 * wide.size() + 2), 4);
    for (char16_t c : wide) put(c, 2);
    put(0, 2);
  }

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  void put(std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  std::vector<std::uint8_t> bytes_;
};

// Reads the stream's bytes from a span or from a host's stream; a stream that ends early is a
// read fault either way.
class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit StreamReader(IStream* stream) : stream_(stream) {}

  HRESULT i16(std::int16_t& value) {
    std::uint8_t raw[2];
    if (const HRESULT hr = take(raw, sizeof raw); hr < 0) return hr;
    value = static_cast<std::int16_t>(raw[0] | (raw[1] << 8));
    return platform::com::S_OK;
  }

  HRESULT i32(std::int32_t& value) {
    std::uint8_t raw[4];
    if (const HRESULT hr = take(raw, sizeof raw); hr < 0) return hr;
    value = static_cast<std::int32_t>(std::uint32_t{raw[0]} | (std::uint32_t{raw[1]} << 8) |
                                      (std::uint32_t{raw[2]} << 16) | (std::uint32_t{raw[3]} << 24));
    return platform::com::S_OK;
  }

  HRESULT text(std::string& value) {
    std::int32_t stored = 0;
    if (const HRESULT hr = i32(stored); hr < 0) return hr;
    const std::uint32_t count = static_cast<std::uint32_t>(stored);
    if (count == 0) {
      value.clear();
      return platform::com::S_OK;
    }
    if (count % 2 != 0 || count > kMaxStreamTextBytes) return STG_E_READFAULT;
    if (stream_ == nullptr && count > bytes_.size() - offset_) return STG_E_READFAULT;
    std::vector<std::uint8_t> raw(count);
    if (const HRESULT hr = take(raw.data(), raw.size()); hr < 0) return hr;
    std::u16string wide(count / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
      wide[i] = static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    if (wide.back() != u'\0') return STG_E_READFAULT;
    // The text ends at its first zero, as a C string would.
    wide.resize(wide.find(u'\0'));
    value = platform::com::wide_to_ansi(wide);
    return platform::com::S_OK;
  }

 private:
  HRESULT take(std::uint8_t* out, std::size_t width) {
    if (stream_ == nullptr) {
      if (bytes_.size() - offset_ < width) return STG_E_READFAULT;
      std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), width, out);
      offset_ += width;
      return platform::com::S_OK;
    }
    while (width > 0) {
      platform::com::ULONG got = 0;
      const HRESULT hr = stream_->Read(out, static_cast<platform::com::ULONG>(width), &got);
      if (hr < 0) return hr;
      if (got == 0 || got > width) return STG_E_READFAULT;
      out += got;
      width -= got;
    }
    return platform::com::S_OK;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  IStream* stream_ = nullptr;
};

HRESULT write_stream(IStream* stream, const std::vector<std::uint8_t>& bytes) {
  if (stream == nullptr) return platform::com::STG_E_INVALIDPOINTER;
  std::size_t done = 0;
  while (done < bytes.size()) {
    platform::com::ULONG written = 0;
    const HRESULT hr =
        stream->Write(bytes.data() + done, static_cast<platform::com::ULONG>(bytes.size() - done), &written);
    if (hr < 0) return hr;
    if (written == 0 || written > bytes.size() - done) return STG_E_WRITEFAULT;
    done += written;
  }
  return platform::com::S_OK;
}

#define RETURN_IF_FAILED(expression)          \
  do {                                        \
    const HRESULT status_ = (expression);     \
    if (status_ < 0) return status_;          \
  } while (0)

HRESULT read_version(StreamReader& reader, std::int32_t& revision) {
  std::int32_t version = 0;
  RETURN_IF_FAILED(reader.i32(version));
  if (version > kSettingsStreamVersion) return STG_E_OLDFORMAT;
  if (version < kSettingsStreamVersion) return STG_E_OLDDLL;
  return reader.i32(revision);
}

template <typename Settings>
void write_connection_texts(StreamWriter& writer, const Settings& s, const std::string& key) {
  writer.text(s.qvid);
  writer.text(key);
  writer.text(s.method);
  writer.text(s.host_location);
  writer.text(s.proxy_password);
  writer.text(s.proxy_username);
  writer.text(s.server_password);
  writer.text(s.server_username);
}

template <typename Settings>
HRESULT read_connection_texts(StreamReader& reader, Settings& s, std::string& key) {
  for (std::string* text : {&s.qvid, &key, &s.method, &s.host_location, &s.proxy_password, &s.proxy_username,
                            &s.server_password, &s.server_username})
    RETURN_IF_FAILED(reader.text(*text));
  return platform::com::S_OK;
}

template <typename Settings>
std::uint64_t text_characters(const Settings& s, const std::string& key) {
  std::uint64_t total = 0;
  for (const std::string* text : {&s.qvid, &key, &s.method, &s.host_location, &s.proxy_password, &s.proxy_username,
                                  &s.server_password, &s.server_username, &s.currency_code, &s.proxy_address,
                                  &s.proxy_port})
    total += platform::com::ansi_to_wide(*text).size();
  return total;
}

}  // namespace

std::vector<std::uint8_t> SaveDirectSettings(const DirectSettings& s) {
  StreamWriter writer;
  writer.u32(kSettingsStreamVersion);
  writer.u32(kDirectStreamRevision);
  write_connection_texts(writer, s, s.merchant_key);
  writer.text(s.currency_code);
  writer.u16(s.currency_digits);
  writer.u16(s.apply_when);
  writer.u32(s.use_proxy);
  writer.text(s.proxy_address);
  writer.text(s.proxy_port);
  writer.u16(s.timeout);
  return writer.take();
}

std::vector<std::uint8_t> SaveSslSettings(const SslSettings& s) {
  StreamWriter writer;
  writer.u32(kSettingsStreamVersion);
  writer.u32(kSslStreamRevision);
  write_connection_texts(writer, s, s.secret);
  writer.text(s.currency_code);
  writer.u16(s.currency_digits);
  writer.u32(s.verify_certificate);
  writer.u16(s.apply_when);
  writer.u32(s.use_proxy);
  writer.text(s.proxy_address);
  writer.text(s.proxy_port);
  return writer.take();
}

namespace {

HRESULT load_direct(StreamReader& reader, DirectSettings& s) {
  std::int32_t revision = 0;  // every revision has the same layout
  RETURN_IF_FAILED(read_version(reader, revision));
  RETURN_IF_FAILED(read_connection_texts(reader, s, s.merchant_key));
  RETURN_IF_FAILED(reader.text(s.currency_code));
  RETURN_IF_FAILED(reader.i16(s.currency_digits));
  RETURN_IF_FAILED(reader.i16(s.apply_when));
  RETURN_IF_FAILED(reader.i32(s.use_proxy));
  RETURN_IF_FAILED(reader.text(s.proxy_address));
  RETURN_IF_FAILED(reader.text(s.proxy_port));
  return reader.i16(s.timeout);
}

HRESULT load_ssl(StreamReader& reader, SslSettings& s, const std::string& secure_host_location) {
  std::int32_t revision = 0;
  RETURN_IF_FAILED(read_version(reader, revision));
  RETURN_IF_FAILED(read_connection_texts(reader, s, s.secret));
  if (revision >= 1) {
    RETURN_IF_FAILED(reader.text(s.currency_code));
    RETURN_IF_FAILED(reader.i16(s.currency_digits));
  } else {
    s.currency_code = "usd";
    s.currency_digits = 2;
  }
  if (revision >= 2) {
    RETURN_IF_FAILED(reader.i32(s.verify_certificate));
  } else {
    s.verify_certificate = 0;
  }
  if (revision >= 3) {
    RETURN_IF_FAILED(reader.i16(s.apply_when));
  } else {
    // Before revision 3 the switch meant the opposite and the gateway had another address.
    s.host_location = secure_host_location;
    s.verify_certificate = s.verify_certificate == 0 ? 1 : 0;
    s.apply_when = kApplyWhenAlways;
  }
  if (revision >= 4) {
    RETURN_IF_FAILED(reader.i32(s.use_proxy));
    RETURN_IF_FAILED(reader.text(s.proxy_address));
    return reader.text(s.proxy_port);
  }
  s.use_proxy = 0;
  s.proxy_address.clear();
  s.proxy_port.clear();
  return platform::com::S_OK;
}

}  // namespace

HRESULT LoadDirectSettings(std::span<const std::uint8_t> stream, DirectSettings& settings) {
  StreamReader reader(stream);
  return load_direct(reader, settings);
}

HRESULT LoadSslSettings(std::span<const std::uint8_t> stream, SslSettings& settings,
                        const std::string& secure_host_location) {
  StreamReader reader(stream);
  return load_ssl(reader, settings, secure_host_location);
}

HRESULT LoadDirectSettings(IStream* stream, DirectSettings& settings) {
  if (stream == nullptr) return platform::com::STG_E_INVALIDPOINTER;
  StreamReader reader(stream);
  return load_direct(reader, settings);
}

HRESULT LoadSslSettings(IStream* stream, SslSettings& settings, const std::string& secure_host_location) {
  if (stream == nullptr) return platform::com::STG_E_INVALIDPOINTER;
  StreamReader reader(stream);
  return load_ssl(reader, settings, secure_host_location);
}

HRESULT SaveDirectSettings(IStream* stream, const DirectSettings& settings) {
  return write_stream(stream, SaveDirectSettings(settings));
}

HRESULT SaveSslSettings(IStream* stream, const SslSettings& settings) {
  return write_stream(stream, SaveSslSettings(settings));
}

std::uint64_t DirectStreamSizeMax(const DirectSettings& s) { return 2 * text_characters(s, s.merchant_key) + 148; }

std::uint64_t SslStreamSizeMax(const SslSettings& s) { return 2 * text_characters(s, s.secret) + 150; }

}  // namespace cardpipe
