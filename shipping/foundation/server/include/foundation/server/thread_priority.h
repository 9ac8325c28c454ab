// Raising the calling thread's scheduling priority for the length of a request.
#pragma once

namespace foundation {

// Two steps above the thread's level while it lives, where the system allows it (an
// unprivileged process may not raise itself: the thread then keeps its level).
class HighPriority {
 public:
  HighPriority();
  ~HighPriority();
  HighPriority(const HighPriority&) = delete;
  HighPriority& operator=(const HighPriority&) = delete;

 private:
  int thread_ = 0;
  int saved_ = 0;
  bool raised_ = false;
};

}  // namespace foundation
