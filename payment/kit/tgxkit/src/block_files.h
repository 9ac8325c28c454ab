// Block files: a block's text kept in a file in text mode.
//
// Reading takes the file line by line and joins the lines, each followed by "\n" (so CR LF line
// ends arrive as "\n"; a line ends at a NUL byte, as a C string would), then reads the text into
// the block. Writing stores the text with each "\n" as CR LF as the file's whole new content.
// A file is never rewritten in place: the new content goes to a temporary file "TGX..." beside it,
// is synced, and is renamed over the old one, so a failure at any step leaves the old file whole.
// A replaced file keeps its permission bits (it may hold a merchant key); a path through a
// symbolic link replaces the file the link names. Failures are the file codes of file_errors.h.
#pragma once

#include <string>
#include <string_view>

#include "kit/message_block.h"

namespace tgxkit {

[[nodiscard]] paykit::TgxResult ReadTextFile(const char* path, std::string* text);
// TGX_E_FILE_IO when the temporary file cannot be made or renamed; the write's and sync's own
// file codes otherwise.
[[nodiscard]] paykit::TgxResult StoreTextFile(const char* path, std::string_view text);

// MessageBlockReadFile and the COM ReadFile: the file's text read into the block.
[[nodiscard]] paykit::TgxResult ReadBlockFile(paykit::CMessageBlock& block, const char* path, std::uint16_t flags,
                                const char* merchant_key, const char* key_id);
// MessageBlockWriteFile: the block written into an empty text with the flags, stored as the file.
[[nodiscard]] paykit::TgxResult WriteBlockFile(const paykit::CMessageBlock& block, const char* path, std::uint16_t flags,
                                 const char* merchant_key, const char* key_id);
// The COM WriteFile. With MB_REPLACE, or when no such file exists, as WriteBlockFile. Otherwise the
// file is replaced only when its text reads in the same format under the same keys: it then gets
// exactly the block's items, written with the flags; TGX_E_BAD_FILE_PATH when its full path cannot
// be resolved.
[[nodiscard]] paykit::TgxResult ReplaceBlockFile(const paykit::CMessageBlock& block, const char* path, std::uint16_t flags,
                                   const char* merchant_key, const char* key_id);

}  // namespace tgxkit
