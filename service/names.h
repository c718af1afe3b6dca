// UIDs, folder names and account texts. Each becomes a file name, so none may lead out of its
// folder; names that begin with a dot are the service's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::service {

inline constexpr std::string_view kInbox = "INBOX";

constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; }

// Whether `name` can be one visible entry of a directory.
bool IsPlainName(std::string_view name);
// A plain name that also fits an entry of a list page.
bool IsUid(std::string_view uid);

// These throw for a text that is none. The inbox is kInbox however its case was spelt.
std::string CheckedUid(std::string_view uid);
std::string CheckedFolderName(std::string_view name);

// "<stem>.eml", and back. The stem is empty for any other file and for a hidden one.
std::string MessageFileName(std::string_view stem);
std::optional<std::string_view> MessageFileStem(std::string_view file_name);

}  // namespace orv::service
