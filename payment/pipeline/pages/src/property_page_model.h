// The logic of one component's property page, without a window: the objects it edits, the values
// it shows and keeps, the dirty rule and Apply.
//
// The first activation reads every object given to the page (the last one read wins where they
// differ); the edits and the Apply when choice change the values, and from then on each change
// marks the page dirty, the first change telling the page site. Apply writes the values to every
// object and leaves the page clean; before the first activation it writes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "page_texts.h"
#include "page_values.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace cardpipe_pages {

using platform::com::ComPtr;
using platform::com::DWORD;
using platform::com::IUnknown;

// What a page site is told when a page becomes dirty: dirty and validate.
inline constexpr DWORD kPageStatusDirty = 0x1;
inline constexpr DWORD kPageStatusValidate = 0x2;

class PropertyPageModel {
 public:
  using StatusSink = std::function<void(DWORD status)>;

  PropertyPageModel(Build build, ComponentKind kind);

  ComponentKind kind() const { return kind_; }
  const PageInfo& info() const { return info_; }

  // The objects to edit; they replace any given before. An empty list releases them.
  void SetObjects(std::vector<ComPtr<IUnknown>> objects);
  // Told of the page's status changes (the page site).
  void SetStatusSink(StatusSink sink) { sink_ = std::move(sink); }

  // Reads the objects on the first activation only.
  void Activate();
  bool activated() const { return activated_; }

  const PageValues& values() const { return values_; }

  // The page's four edits and the Apply when list.
  void SetQvid(std::string text);
  void SetKey(std::string text);
  void SetMethod(std::string text);
  void SetHostLocation(std::string text);
  // The list's selected index, which is the ApplyWhen value; a value the list does not hold selects
  // nothing (-1).
  int ApplyWhenIndex() const;
  void SelectApplyWhen(int index);

  // What a dialog closed with OK took over; nothing changed leaves the page as it was.
  void TakeOver(const PageValues& edited);

  bool dirty() const { return dirty_; }
  // Writes every object and cleans the page; a page never activated writes nothing.
  void Apply();

  // "About" followed by a blank and the page title.
  std::string AboutCaption() const;

 private:
  template <typename Value>
  void Change(Value* member, Value value);
  void MarkDirty();

  const ComponentKind kind_;
  const PageInfo info_;
  std::vector<ComPtr<IUnknown>> objects_;
  StatusSink sink_;
  PageValues values_;
  bool activated_ = false;
  bool dirty_ = false;
};

}  // namespace cardpipe_pages
