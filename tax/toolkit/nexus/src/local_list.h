// One of the local nexus page's four lists, by the members of the form it works on: the rows and
// bar it is drawn with, its button, the kind of record it holds and the counter of its marks.
#pragma once

#include "nexus/nexus_form.h"

namespace nexus {

struct NexusForm::LocalList {
  const char* rows;
  const char* bar;
  const char* button;
  char kind;
  std::vector<AvailableLocalEntry> NexusForm::*available;  // null for a list of chosen entries
  std::vector<SelectedLocalEntry> NexusForm::*selected;    // the chosen entries of the pair
  shell::PagedList NexusForm::*paged;
  ListBar NexusForm::*scroll;
  int16_t NexusForm::*count;
  const char* partner;

  bool chosen() const { return available == nullptr; }
  static const LocalList* All(std::size_t* size);
};

}  // namespace nexus
