// The global atom table: numbers by name without regard to case, references, bad names, a full
// table, the same numbers in another process, and the table gone with its last user.
#include "platform/atom.h"

#include <gtest/gtest.h>

#include "named_object_test_support.h"

namespace {

using namespace platform;
using named_object_test::Signal;
using named_object_test::spawn;
using named_object_test::wait_child;

// Exercises the global atom table through its free functions, with the fixture giving each test a
// namespace of its own. The first tests stay in one process and check numbering, reference counts
// and limits; the last two fork a child to check sharing and removal of the table's file.
class Atoms : public named_object_test::NamespaceTest {};

TEST_F(Atoms, OneNumberPerNameWhateverItsCase) {
  ATOM atom = global_add_atom("KESMOOR_ANNOUNCE");
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(global_add_atom("kesmoor_announce"), atom);
  EXPECT_EQ(global_find_atom("Kesmoor_Announce"), atom);
  EXPECT_EQ(global_get_atom_name(atom), "KESMOOR_ANNOUNCE");  // as first added
  ATOM other = global_add_atom("KESMOOR_ANNOUNCE2");
  EXPECT_NE(other, 0);
  EXPECT_NE(other, atom);
  EXPECT_EQ(global_find_atom("KESMOOR"), 0);
}

TEST_F(Atoms, AnAtomGoesWithItsLastDeletion) {
  ATOM atom = global_add_atom("KESMOOR_ANNOUNCE");
  ASSERT_EQ(global_add_atom("KESMOOR_ANNOUNCE"), atom);
  // Two adds made two references, so the first deletion leaves the name findable. Deletion returns
  // 0 on success and the atom itself on failure.
  EXPECT_EQ(global_delete_atom(atom), 0);
  EXPECT_EQ(global_find_atom("KESMOOR_ANNOUNCE"), atom);
  EXPECT_EQ(global_delete_atom(atom), 0);
  EXPECT_EQ(global_find_atom("KESMOOR_ANNOUNCE"), 0);
  EXPECT_EQ(global_get_atom_name(atom), "");
  EXPECT_EQ(global_delete_atom(atom), atom);  // unknown now
  EXPECT_EQ(global_delete_atom(0x1234), 0x1234);
  EXPECT_EQ(global_get_atom_name(0), "");
}

TEST_F(Atoms, NamesOfOneTo255Bytes) {
  EXPECT_EQ(global_add_atom(""), 0);
  EXPECT_EQ(global_add_atom(std::string(256, 'a')), 0);
  EXPECT_EQ(global_find_atom(std::string(256, 'a')), 0);
  std::string longest(255, 'a');
  ATOM atom = global_add_atom(longest);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(global_get_atom_name(atom), longest);
}

TEST_F(Atoms, AFullTableTakesNoMoreUntilOneGoes) {
  std::vector<ATOM> atoms;
  for (int i = 0; i < 1024; ++i) {
    ATOM atom = global_add_atom("atom" + std::to_string(i));
    ASSERT_NE(atom, 0) << i;
    atoms.push_back(atom);
  }
  EXPECT_EQ(global_add_atom("one too many"), 0);
  // This gives atom7 a second reference, so one deletion would not free its place; the next step
  // therefore deletes atoms[500], which has just one.
  EXPECT_EQ(global_add_atom("atom7"), atoms[7]);  // existing names still count up
  ASSERT_EQ(global_delete_atom(atoms[500]), 0);
  // The new name takes over the freed number.
  EXPECT_EQ(global_add_atom("one too many"), atoms[500]);
}

TEST_F(Atoms, ProcessesShareTheTableAndAtomsOutliveTheirProcess) {
  Signal added_here;
  Signal found;
  // The child is forked before the parent adds the name, so it can learn the number only from the
  // shared table, not from memory copied by fork.
  pid_t child = spawn([&] {
    if (added_here.receive() != 1) return 10;
    found.send(global_find_atom("KESMOOR_ANNOUNCE"));
    found.send(global_add_atom("ADDED_BY_CHILD"));
    return 0;
  });
  ATOM announce = global_add_atom("KESMOOR_ANNOUNCE");
  ASSERT_NE(announce, 0);
  added_here.send();
  EXPECT_EQ(found.receive(), announce);
  int added = found.receive();
  EXPECT_EQ(wait_child(child), 0);
  // A failed add sends 0 and a timed-out receive gives -1; both stop here, before the cast to
  // ATOM.
  ASSERT_GT(added, 0);
  EXPECT_EQ(global_find_atom("added_by_child"), added);
  EXPECT_EQ(global_get_atom_name(static_cast<ATOM>(added)), "ADDED_BY_CHILD");
}

TEST_F(Atoms, AProcessEndingWithoutDestructorsLeavesNoTableOnceItLetsGo) {
  pid_t child = spawn([] {
    if (global_add_atom("KESMOOR_ANNOUNCE") == 0) return 10;
    global_atom_table_release();
    // The last user removed it: a later call starts a new, empty table.
    if (global_find_atom("KESMOOR_ANNOUNCE") != 0) return 11;
    // The lookup above attached the process to a table again, so it has to let go a second time
    // for no file to be left.
    global_atom_table_release();
    return 0;
  });
  EXPECT_EQ(wait_child(child), 0);
  EXPECT_EQ(leftover_files(), std::vector<std::string>{});
}

}  // namespace
