// A scroll bar as the job forms set it: its value (the first entry shown, or the characters cut
// from the left of every row), its maximum and the step of one click beside the thumb.
#pragma once

namespace job_kit {

struct ScrollBar {
  int value = 0;
  int maximum = 0;
  int large_change = 1;

  void Set(int new_maximum, int new_large_change) {
    maximum = new_maximum < 0 ? 0 : new_maximum;
    large_change = new_large_change < 1 ? 1 : new_large_change;
    if (value > maximum) value = maximum;
  }
};

}  // namespace job_kit
