// The native methods of the Java wallet's class tgxkit.MessageBlock: sealing a text for the
// gateway and opening the gateway's reply.
//
// Java hands its strings over as (modified) UTF-8 bytes, which the kit seals as they are. The
// opened reply is the gateway's bytes: valid UTF-8 becomes those characters, anything else the
// replacement character, so no byte sequence can mislead the JVM's string decoding.
#include <jni.h>

#include <string>

#include "kit/result_codes.h"
#include "kit/sealed_block.h"
#include "platform/export.h"

namespace {

using paykit::TgxResult;

// The characters of a Java string, released when the scope ends; null for a null string.
class Utf {
 public:
  Utf(JNIEnv* env, jstring text)
      : env_(env), text_(text), chars_(text ? env->GetStringUTFChars(text, nullptr) : nullptr) {}
  ~Utf() {
    if (chars_) env_->ReleaseStringUTFChars(text_, chars_);
  }
  Utf(const Utf&) = delete;
  Utf& operator=(const Utf&) = delete;
  const char* get() const { return chars_; }
  // A key id that is null or empty is none.
  const char* or_none() const { return chars_ && *chars_ ? chars_ : nullptr; }
  // The JVM could not give the characters (it has thrown OutOfMemoryError).
  bool failed() const { return text_ != nullptr && chars_ == nullptr; }

 private:
  JNIEnv* env_;
  jstring text_;
  const char* chars_;
};

// UTF-16 of UTF-8 bytes, each ill-formed sequence one U+FFFD.
std::u16string utf16_of(const std::string& bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t code = 0, minimum = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2, code = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3, code = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4, code = lead & 0x07, minimum = 0x10000;
    bool valid = length != 0 && i + length <= bytes.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
    if (!valid) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return out;
}

using Operation = TgxResult (*)(const char*, const char*, const char*, std::string*);

jstring run(JNIEnv* env, jstring input, jstring merchant_key, jstring key_id, Operation operation) {
  std::string output;
  TgxResult result = paykit::TGX_S_OK;
  try {
    Utf in(env, input), key(env, merchant_key), id(env, key_id);
    if (in.failed() || key.failed() || id.failed()) return nullptr;
    result = operation(in.get(), key.get(), id.or_none(), &output);
    const std::u16string text = utf16_of(output);
    // The string is made before anything is thrown: no JNI call but a few may follow a throw.
    jstring made = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (made == nullptr) return nullptr;
    if (result != paykit::TGX_S_OK) {
      const std::string message = paykit::FormatResultCode(result);
      if (jclass exception = env->FindClass("java/lang/Exception")) env->ThrowNew(exception, message.c_str());
    }
    return made;
  } catch (...) {
    if (!env->ExceptionCheck()) {
      if (jclass exception = env->FindClass("java/lang/Exception")) {
        env->ThrowNew(exception, paykit::FormatResultCode(paykit::TGX_E_UNKNOWN_EXCEPTION).c_str());
      }
    }
    return nullptr;
  }
}

}  // namespace

extern "C" API_EXPORT jstring JNICALL Java_tgxkit_MessageBlock_Encrypt(JNIEnv* env, jobject, jstring input,
                                                                       jstring merchant_key, jstring key_id) {
  return run(env, input, merchant_key, key_id, paykit::EncryptMessageText);
}

extern "C" API_EXPORT jstring JNICALL Java_tgxkit_MessageBlock_Decrypt(JNIEnv* env, jobject, jstring input,
                                                                       jstring merchant_key, jstring key_id) {
  return run(env, input, merchant_key, key_id, paykit::DecryptMessageText);
}
