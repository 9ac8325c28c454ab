// MB/s of MD5, SHA-1, triple-DES CBC encryption and Base64 encoding on 1 KB and 1 MB inputs, each
// beside libcrypto doing the same work. After its own run the program runs its libcrypto SHA-1
// cases again in a child with the SHA instructions masked (OPENSSL_ia32cap), since the goal for
// SHA-1 is measured against libcrypto without them.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/base64.h"
#include "kit/des3_cbc.h"
#include "kit/md5.h"
#include "kit/sha1.h"

namespace {

// The tilde clears the named capability bit instead of setting it, and nothing stands before the
// colon, so the capabilities named there stay as detected.
constexpr const char* kMaskSha = ":~0x20000000";
// Only the presence of this variable is tested, not its value. It stops the child from starting a
// child of its own.
constexpr const char* kChildMarker = "PAYKIT_BENCH_MASKED_CHILD";

// A fixed pattern, so a kit case and its libcrypto partner work on identical bytes: 7, 138, then
// 269 cut to 13. It repeats after 256 bytes.
std::vector<std::uint8_t> input(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return data;
}

// Counts input bytes, so the benchmark argument must be the input size. Base64 and padded DES
// output, which is longer, does not raise the figure.
void report(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void KitMd5(benchmark::State& state) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  std::uint8_t digest[paykit::kMd5DigestSize];
  for (auto _ : state) {
    paykit::md5(data.data(), data.size(), digest);
    benchmark::DoNotOptimize(digest);
  }
  report(state);
}

void KitSha1(benchmark::State& state) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  std::uint8_t digest[paykit::kSha1DigestSize];
  for (auto _ : state) {
    paykit::sha1(data.data(), data.size(), digest);
    benchmark::DoNotOptimize(digest);
  }
  report(state);
}

// The one-shot EVP_Digest sets up and finishes a whole digest in each iteration, as the kit calls
// do. The buffer has room for the longest digest, whichever type is passed.
void OpenSslDigest(benchmark::State& state, const EVP_MD* type) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  std::uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  for (auto _ : state) {
    EVP_Digest(data.data(), data.size(), digest, &length, type, nullptr);
    benchmark::DoNotOptimize(digest);
  }
  report(state);
}

void OpenSslMd5(benchmark::State& state) { OpenSslDigest(state, EVP_md5()); }
void OpenSslSha1(benchmark::State& state) { OpenSslDigest(state, EVP_sha1()); }

// Both DES cases use this key. Its three 8-byte parts start with 3, 235 and 211, so they differ
// and triple DES does not collapse into single DES.
paykit::KeyMaterial bench_key() {
  paykit::KeyMaterial key{paykit::kKeyMaterialTripleDesCbc, 32, {}, {}};
  for (int i = 0; i < 8; ++i) key.iv[i] = static_cast<std::uint8_t>(i * 17);
  for (int i = 0; i < 24; ++i) key.keys[i] = static_cast<std::uint8_t>(i * 29 + 3);
  return key;
}

void KitDes3CbcEncrypt(benchmark::State& state) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  const paykit::KeyMaterial key = bench_key();
  std::vector<std::uint8_t> out(paykit::des3_padded_length(data.size()));
  std::size_t length = 0;
  for (auto _ : state) {
    paykit::des3_cbc_encrypt(data.data(), data.size(), &key, out.size(), out.data(), &length);
    benchmark::DoNotOptimize(out.data());
  }
  report(state);
}

void OpenSslDes3CbcEncrypt(benchmark::State& state) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  const paykit::KeyMaterial key = bench_key();
  // Padding adds 1 to 8 bytes: an input of 1024 gives 1024 from the update and 8 from the final
  // call, 1032 in all.
  std::vector<std::uint8_t> out(data.size() + 16);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    int length = 0, tail = 0;
    // Inside the loop on purpose: it restarts the chain from the same IV, and its key setup is
    // timed because the kit call also receives the raw key each time.
    EVP_EncryptInit_ex(context, EVP_des_ede3_cbc(), nullptr, key.keys, key.iv);
    EVP_EncryptUpdate(context, out.data(), &length, data.data(), static_cast<int>(data.size()));
    EVP_EncryptFinal_ex(context, out.data() + length, &tail);
    benchmark::DoNotOptimize(out.data());
  }
  EVP_CIPHER_CTX_free(context);
  report(state);
}

void KitBase64Encode(benchmark::State& state) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  std::vector<char> out(paykit::b64_encoded_size(data.size()));
  for (auto _ : state) {
    paykit::b64_encode(out.data(), data.data(), data.size());
    benchmark::DoNotOptimize(out.data());
  }
  report(state);
}

void OpenSslBase64Encode(benchmark::State& state) {
  const auto data = input(static_cast<std::size_t>(state.range(0)));
  // EVP_EncodeBlock also writes a closing NUL: 1024 bytes become 1368 characters plus that NUL, so
  // b64_encoded_size has to count it.
  std::vector<unsigned char> out(paykit::b64_encoded_size(data.size()));
  for (auto _ : state) {
    EVP_EncodeBlock(out.data(), data.data(), static_cast<int>(data.size()));
    benchmark::DoNotOptimize(out.data());
  }
  report(state);
}

// Starts with the arrow because it continues the expression BENCHMARK leaves open. The sizes
// become name suffixes such as OpenSslSha1/1024, which the child's filter relies on.
#define PAYKIT_SIZES ->Arg(1024)->Arg(1 << 20)
BENCHMARK(KitMd5) PAYKIT_SIZES;
BENCHMARK(OpenSslMd5) PAYKIT_SIZES;
BENCHMARK(KitSha1) PAYKIT_SIZES;
BENCHMARK(OpenSslSha1) PAYKIT_SIZES;
BENCHMARK(KitDes3CbcEncrypt) PAYKIT_SIZES;
BENCHMARK(OpenSslDes3CbcEncrypt) PAYKIT_SIZES;
BENCHMARK(KitBase64Encode) PAYKIT_SIZES;
BENCHMARK(OpenSslBase64Encode) PAYKIT_SIZES;

// libcrypto reads OPENSSL_ia32cap when it loads, so the masked figures need a fresh process. It
// gets the parent's own flags (repetitions, times, output), with the filter replaced by its own.
int run_masked_sha1(const std::vector<std::string>& flags) {
  std::vector<std::string> arguments = {"paykit_bench"};
  for (const std::string& flag : flags) {
    if (flag.rfind("--benchmark_filter", 0) != 0) arguments.push_back(flag);
  }
  arguments.push_back("--benchmark_filter=^OpenSslSha1/");
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, which must not change or grow from here
  // until execv.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    // Set after the fork, so the parent's environment stays as it was.
    setenv("OPENSSL_ia32cap", kMaskSha, 1);
    setenv(kChildMarker, "1", 1);
    execv("/proc/self/exe", argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent, and 127 becomes this function's result.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool masked_child = std::getenv(kChildMarker) != nullptr;
  // Initialize takes the flags it knows out of argv: keep them for the child first.
  const std::vector<std::string> flags(argv + 1, argv + argc);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (masked_child) std::printf("libcrypto with OPENSSL_ia32cap=%s (SHA instructions masked):\n", kMaskSha);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Puts the parent's figures ahead of the child's when stdout is a file or pipe and therefore
  // buffered.
  std::fflush(stdout);
  return masked_child ? 0 : run_masked_sha1(flags);
}
