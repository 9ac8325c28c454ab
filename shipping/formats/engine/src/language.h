// What each printer language writes: its header and end commands and the command text of each
// primitive, from arguments the primitives have already checked and guarded.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/engine/label_job.h"
#include "formats/engine/label_primitives.h"
#include "maxicode_list.h"
#include "printer_family.h"
#include "units.h"

namespace labelengine {

struct Box {
  int32_t x, y, width, height;
};

struct TextField {
  int32_t x, y;
  const RotationCodes* rotation;
  int32_t size;
  bool fixed_font;
  const Box* reverse_box;  // null for plain text
  std::string_view text;
};

struct BarcodeField {
  int32_t x, y;
  const RotationCodes* rotation;
  int32_t kind, narrow, ratio, height, length;
  std::string_view data;       // kinds 1 to 6
  const MaxiCodeItems* items;  // kind 7
};

struct Pdf417Field {
  int32_t x, y;
  const RotationCodes* rotation;
  int32_t security, aspect, rows, columns, module_width, module_height;
  bool truncated;
  std::string_view data;
};

enum Subset { kSubsetA, kSubsetB, kSubsetC };

struct Language {
  Family family;
  int (*header)(LabelJob& job, char* error);
  void (*close)(LabelJob& job);
  void (*text)(LabelJob& job, const TextField& field);
  // 0 when the model cannot print the symbol (nothing written, no message).
  int (*barcode)(LabelJob& job, const BarcodeField& field);
  void (*pdf417)(LabelJob& job, const Pdf417Field& field);
  void (*line)(LabelJob& job, const Box& line);
  void (*box)(LabelJob& job, const Box& box, int32_t thickness);
  const char* (*code128_shift)(Subset from, Subset to);
};

extern const Language kDplLanguage;
extern const Language kZplLanguage;
extern const Language kSbplLanguage;
extern const Language kExclLanguage;
extern const Language kMpclLanguage;

// The language of a supported model; null for any other.
const Language* language_of(uint16_t model);

}  // namespace labelengine
