// Writing the manifests' lines: formatted into the spool job's line buffer (never past it), and
// the page head with its side columns.
#pragma once

#include <cstdint>

#include "pkgroll/cents_text.h"
#include "pkgroll/manifest_document.h"

namespace pkgroll {

// One text line; false when it could not be written.
bool manifest_line(ManifestDocument& document, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool manifest_blank(ManifestDocument& document);
// A line of width characters "-".
bool manifest_rule(ManifestDocument& document);
// A line that begins a new page head first when the page is full.
bool manifest_guarded_line(ManifestDocument& document, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The head of a new section, kept for the pages it runs on to.
int16_t manifest_section_head(ManifestDocument& document, const PageHead& head);
// New page, print command 6, the six lines of the head, each heading and a rule after them.
// 0 or 50.
int16_t manifest_page_header(ManifestDocument& document, const PageHead& head);
// The head of the current section again when the page is full: 0 or 50.
int16_t manifest_head_when_full(ManifestDocument& document);

}  // namespace pkgroll
