// Canonical form and keyed hash.
#include "kit/keyed_hash.h"

#include <cstring>

#include "kit/base64.h"
#include "kit/kit_memory.h"
#include "kit/md5.h"
#include "kit/nv_list.h"

namespace paykit {
namespace {

// Reduces text to a canonical form, takes its MD5 digest and writes that as Base64, so texts that
// differ just in the length of their blank runs hash alike. The states remember white space that
// was seen but not yet written; a mark for it goes out when a visible character follows, which is
// why leading and trailing white space vanish. keyed_hash puts the secret on both sides of the
// data and hashes the result through md5_base64.
enum class State { kStart, kText, kBlank, kBreak };

bool is_blank_space(char c) { return c == ' ' || c == '\t'; }
bool is_line_break(char c) { return c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char* put_visible(char* out, char c) {
  *out++ = c;
  // Doubling keeps a backslash in the text distinct from the marks written for white space.
  if (c == '\\') *out++ = '\\';
  return out;
}

}  // namespace

// The text " a  b \n c " becomes a\sb\nc, with the marks written as two characters. The caller
// owns the result and releases it with kit_free.
char* text_canonical_form(const char* text) {
  if (text == nullptr) return nullptr;
  // Each character writes at most two, so twice the length always suffices.
  char* canonical = static_cast<char*>(kit_malloc(2 * std::strlen(text) + 1));
  if (canonical == nullptr) return nullptr;
  char* out = canonical;
  State state = State::kStart;
  for (const char* at = text; *at != '\0'; ++at) {
    const char c = *at;
    const bool white = is_blank_space(c) || is_line_break(c);
    switch (state) {
      case State::kStart:
        if (!white) {
          out = put_visible(out, c);
          state = State::kText;
        }
        break;
      case State::kText:
        if (is_blank_space(c)) {
          state = State::kBlank;
        } else if (is_line_break(c)) {
          state = State::kBreak;
        } else {
          out = put_visible(out, c);
        }
        break;
      case State::kBlank:
        // A line break outranks the blanks around it: a run that holds one gives a single \n mark.
        if (is_line_break(c)) {
          state = State::kBreak;
        } else if (!white) {
          *out++ = '\\';
          *out++ = 's';
          out = put_visible(out, c);
          state = State::kText;
        }
        break;
      case State::kBreak:
        if (!white) {
          *out++ = '\\';
          *out++ = 'n';
          out = put_visible(out, c);
          state = State::kText;
        }
        break;
    }
  }
  *out = '\0';
  return canonical;
}

int md5_base64(const char* text, char* output) {
  KitText canonical(text_canonical_form(text == nullptr ? "" : text));
  if (!canonical) return NV_E_NO_MEMORY;
  std::uint8_t digest[kMd5DigestSize];
  md5(canonical.get(), std::strlen(canonical.get()), digest);
  b64_encode(output, digest, sizeof digest);
  return NV_OK;
}

char* keyed_hash(const char* data, const char* secret) {
  const std::size_t data_length = data == nullptr ? 0 : std::strlen(data);
  const std::size_t secret_length = secret == nullptr ? 0 : std::strlen(secret);
  KitText joined(static_cast<char*>(kit_malloc(data_length + 2 * secret_length + 1)));
  if (!joined) return nullptr;
  char* out = joined.get();
  // The length checks keep memcpy from being called with a null pointer, which is not allowed even
  // for zero bytes.
  if (secret_length > 0) std::memcpy(out, secret, secret_length);
  if (data_length > 0) std::memcpy(out + secret_length, data, data_length);
  if (secret_length > 0) std::memcpy(out + secret_length + data_length, secret, secret_length);
  out[data_length + 2 * secret_length] = '\0';

  char* hash = static_cast<char*>(kit_malloc(kKeyedHashLength + 1));
  if (hash == nullptr) return nullptr;
  if (md5_base64(joined.get(), hash) != NV_OK) {
    // hash is a plain pointer, unlike joined, so this path must free it by hand.
    kit_free(hash);
    return nullptr;
  }
  return hash;
}

}  // namespace paykit
