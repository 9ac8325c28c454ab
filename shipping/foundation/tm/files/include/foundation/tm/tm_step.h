// Steps: changes to several Transaction Manager files kept or lost as one, across a crash too.
// Every file of a step is opened before it begins; none is created, opened, renamed or deleted
// while it runs.
#pragma once

// 1/0.
[[nodiscard]] int trn_begin_step();
[[nodiscard]] int trn_end_step();
// Undoes every change since the step began.
void trn_abort_step();
