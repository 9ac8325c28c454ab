// Shared helpers of the kit's tests.
#include "support/test_support.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "paykit/lib_log.h"
#include "paykit/reply_limit.h"
#include "platform/registry.h"

namespace paykit_test {

// Gives the tests conversions, files and random data, and puts the process-wide settings of the
// kit under scoped objects. FailingAllocator sets two globals and points the kit's allocation
// table at the counting functions, which draw on those globals; its restore_ member, not its
// destructor body, ends the override. ReplyLimitSetting writes to the registry, which the
// environment registered at the end has already moved to a scratch directory before the first test
// runs.
std::vector<std::uint8_t> from_hex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  // An odd last digit is dropped: "abc" gives the single byte ab.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::string to_hex(const std::uint8_t* bytes, std::size_t length) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < length; ++i) {
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 15];
  }
  return hex;
}

std::mt19937_64& random_engine() {
  static std::mt19937_64 engine = [] {
    std::uint64_t seed = 0;
    // A failed or short read falls back to seed 1, so the tests still run.
    if (getrandom(&seed, sizeof seed, 0) != sizeof seed) seed = 1;
    std::fprintf(stderr, "random seed %llu\n", static_cast<unsigned long long>(seed));
    return std::mt19937_64(seed);
  }();
  return engine;
}

std::vector<std::uint8_t> random_bytes(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random_engine()());
  return bytes;
}

ScratchDirectory::ScratchDirectory() {
  // mkdtemp writes the chosen name over the X's, hence a writable array and not a literal.
  char name[] = "/tmp/paykit_test_XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as an empty string, not as an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

namespace {

int g_allowed = 0;
bool g_failed = false;

void* counted_malloc(std::size_t size) {
  // With 2 allowed, two calls find 2 and 1 and succeed; the third finds 0 and fails. malloc and
  // realloc share this one allowance.
  if (g_allowed-- <= 0) {
    g_failed = true;
    return nullptr;
  }
  return std::malloc(size);
}

void* counted_realloc(void* block, std::size_t size) {
  // On failure the old block stays allocated and still belongs to the caller, as with the standard
  // realloc.
  if (g_allowed-- <= 0) {
    g_failed = true;
    return nullptr;
  }
  return std::realloc(block, size);
}

}  // namespace

namespace {

void set_reply_limit(std::uint32_t bytes) {
  platform::RegKey key;
  if (key.create(platform::HKEY_LOCAL_MACHINE, paykit::kReplyLimitKey) != platform::ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create the reply limit's key";
    return;
  }
  if (bytes == 0) {
    (void)key.delete_value(paykit::kReplyLimitValue);  // absent already is as good
  } else if (key.set_dword(paykit::kReplyLimitValue, bytes) != platform::ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot set the reply limit";
  }
}

}  // namespace

ReplyLimitSetting::ReplyLimitSetting(std::uint32_t bytes) { set_reply_limit(bytes); }
// The value is removed, not put back to an earlier one, so after nested settings the default
// applies as soon as the inner one ends.
ReplyLimitSetting::~ReplyLimitSetting() { set_reply_limit(0); }

FailingAllocator::FailingAllocator(int allowed) {
  g_allowed = allowed;
  g_failed = false;
  paykit::kit_memory().malloc = counted_malloc;
  paykit::kit_memory().realloc = counted_realloc;
}

FailingAllocator::~FailingAllocator() = default;

bool FailingAllocator::failed() const { return g_failed; }

namespace {

// Keeps the kit's library log, and the environment's directories, out of the user's own places.
class PrivateDirectories : public ::testing::Environment {
 public:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDirectory>();
    setenv(paykit::kLibLogDirectoryVariable, scratch_->path().c_str(), 1);
    for (const char* variable : {"WINDIR", "REGISTRY_DIR", "PIPE_DIR"}) setenv(variable, scratch_->path().c_str(), 1);
  }
  void TearDown() override { scratch_.reset(); }

 private:
  std::unique_ptr<ScratchDirectory> scratch_;
};

// Static initialisation registers the environment before main runs the tests; googletest owns the
// object and deletes it.
const auto* const g_private_directories = ::testing::AddGlobalTestEnvironment(new PrivateDirectories);

}  // namespace

}  // namespace paykit_test
