// A SQLite VFS over the default one that kills its process (SIGKILL) just before the n-th write,
// truncate, sync or delete once armed, so that a test can stop a commit at every one of its steps.
// Installed as the default VFS; used only in forked children.
#pragma once

namespace btrieve_test {

void install_kill_vfs();
// Kills before the n-th file event from now (n >= 1).
void arm_kill_vfs(int n);

}  // namespace btrieve_test
