// The status numbers the shared procedures return, and the texts that several of them share.
#pragma once

#include <cstdint>

namespace shell {

using Status = int16_t;

inline constexpr Status kSuccess = 1000;
inline constexpr Status kFailure = 999;
inline constexpr Status kNotFoundOrEmpty = 1001;   // file missing or empty; writer: TOOLKITEXE empty
inline constexpr Status kPasswordFileEmpty = 1002;
inline constexpr Status kIniFileMissing = 1005;
inline constexpr Status kKeyEmpty = 1007;
inline constexpr Status kNoWindowsDirectory = 1008;
inline constexpr Status kNoPasswordFile = 1009;

// Message box styles the procedures leave in MessageStyle.
inline constexpr int16_t kStyleCritical = 16;
inline constexpr int16_t kStyleExclamation = 48;
inline constexpr int16_t kStyleInformation = 64;
inline constexpr int16_t kStyleYesNoQuestion = 36;

inline constexpr const char* kCrLf = "\r\n";
// The program's title: the caption of the boxes it shows without a title of their own.
inline constexpr const char* kProgramTitle = "Toolkit";
// The tax system's product name, as the messages about its settings give it.
inline constexpr const char* kTaxProductName = "Ombrel";
// The zip system's product name.
inline constexpr const char* kZipProductName = "Postiva";

}  // namespace shell
