// Persistence: IPersist (which class an object's saved state belongs to) and IPersistStreamInit,
// by which a host gives an object its defaults, loads its state from a stream, saves it and asks
// whether it changed since the last save.
#pragma once

#include "platform/com/stream.h"

namespace platform::com {

struct IPersist : IUnknown {
  static constexpr IID iid = make_guid("0000010C-0000-0000-C000-000000000046");
  using base = IUnknown;

  virtual HRESULT GetClassID(CLSID* clsid) = 0;

 protected:
  ~IPersist() = default;
};

struct IPersistStreamInit : IPersist {
  static constexpr IID iid = make_guid("7FD52380-4E07-101B-AE2D-08002B2EC713");
  using base = IPersist;

  // S_OK when the object changed since it was last saved with clear_dirty, else S_FALSE.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, BOOL clear_dirty) = 0;
  // The most bytes Save may write.
  virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
  // The object's defaults, in place of a Load.
  virtual HRESULT InitNew() = 0;

 protected:
  ~IPersistStreamInit() = default;
};

inline constexpr IID IID_IPersist = IPersist::iid;
inline constexpr IID IID_IPersistStreamInit = IPersistStreamInit::iid;

}  // namespace platform::com
