#include "shell/job_thread.h"

namespace shell {
namespace {

class CallingThread final : public JobThread {
 public:
  void Run(std::function<void()> work, std::function<void()> done) override {
    work();
    done();
  }
};

}  // namespace

JobThread& CallerThread() {
  static CallingThread thread;
  return thread;
}

}  // namespace shell
