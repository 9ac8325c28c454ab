// tgxkit.so as an outside caller sees it: loaded by its path, every export bound by name; and a
// fixture giving each test its own registry, Windows directory and scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/module.h"
#include "tgxkit/exports.h"

namespace tgxkit_test {

#define TGXKIT_EXPORT(name) decltype(&::name) name = bind<decltype(::name)>(#name)

class KitLibrary {
 public:
  static KitLibrary& get() {
    static KitLibrary* library = new KitLibrary;
    return *library;
  }
  const platform::Module& module() const { return module_; }

  template <typename Function>
  Function* bind(const char* name) {
    if (!module_.loaded() && !module_.load(TGXKIT_PATH)) return nullptr;
    return module_.function<Function>(name);
  }

 private:
  platform::Module module_;  // first: the members below are bound from it as they are made

 public:
  TGXKIT_EXPORT(MessageBlockCreate);
  TGXKIT_EXPORT(MessageBlockDestroy);
  TGXKIT_EXPORT(MessageBlockAdd);
  TGXKIT_EXPORT(MessageBlockSetItem);
  TGXKIT_EXPORT(MessageBlockGetItem);
  TGXKIT_EXPORT(MessageBlockGetItemLength);
  TGXKIT_EXPORT(MessageBlockGetItemBounded);
  TGXKIT_EXPORT(MessageBlockExists);
  TGXKIT_EXPORT(MessageBlockGetCount);
  TGXKIT_EXPORT(MessageBlockGetIndex);
  TGXKIT_EXPORT(MessageBlockRemove);
  TGXKIT_EXPORT(MessageBlockRemoveAll);
  TGXKIT_EXPORT(MessageBlockSetKey);
  TGXKIT_EXPORT(MessageBlockGetKey);
  TGXKIT_EXPORT(MessageBlockGetKeyLength);
  TGXKIT_EXPORT(MessageBlockGetKeyBounded);
  TGXKIT_EXPORT(MessageBlockRead);
  TGXKIT_EXPORT(MessageBlockReadFile);
  TGXKIT_EXPORT(MessageBlockWrite);
  TGXKIT_EXPORT(MessageBlockWriteFile);
  TGXKIT_EXPORT(MessageBlockSign);
  TGXKIT_EXPORT(MessageBlockVerify);
  TGXKIT_EXPORT(MessageBlockGetHash);
  TGXKIT_EXPORT(MessageBlockEncrypt);
  TGXKIT_EXPORT(MessageBlockDecrypt);
  TGXKIT_EXPORT(socketCreate);
  TGXKIT_EXPORT(socketDestroy);
  TGXKIT_EXPORT(socketSendMessageBlock);
  TGXKIT_EXPORT(socketSendRawString);
  TGXKIT_EXPORT(WalletCreate);
  TGXKIT_EXPORT(WalletDestroy);
  TGXKIT_EXPORT(WalletShow);
  TGXKIT_EXPORT(TgxkitTest);

 private:
  KitLibrary() = default;
};

#undef TGXKIT_EXPORT

// A temporary home for each test: WINDIR, REGISTRY_DIR, the kit log and scratch files.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tgxkit_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    setenv("TGXKIT_LOG_DIR", root_.c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("tgxkit-test-" + std::to_string(getpid())).c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  std::string file(const std::string& name) const { return root_ + "/" + name; }
  static KitLibrary& kit() { return KitLibrary::get(); }

  std::string root_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);

}  // namespace tgxkit_test
