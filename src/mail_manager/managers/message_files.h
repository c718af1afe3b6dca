// Where the files of messages lie, and reading them.
#pragma once

#include <string_view>

#include "mail_manager/codes.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

// The paths of a mail account's cached file and of a network message's file. They answer kSuccess,
// kNoMemory, or kNotFound for a name that would lead out of its folder.
[[nodiscard]] MsgsResult CachedFilePath(std::string_view account, std::string_view folder_id,
                                        std::string_view uid, std::string_view extension,
                                        oyl::OylString& path);
[[nodiscard]] MsgsResult NetworkFilePath(std::string_view uid, std::string_view extension,
                                         oyl::OylString& path);

// Whether the file opens for reading.
bool fileExists(const oyl::OylString& path);

// Makes `contents` the file up to its first NUL. Answers kSuccess or, with `contents` empty,
// kNotFound when the file does not open and kReadFailed when it cannot be read or held whole.
[[nodiscard]] MsgsResult readFileContents(const oyl::OylString& path, oyl::OylString& contents);

}  // namespace orv::mail_manager
