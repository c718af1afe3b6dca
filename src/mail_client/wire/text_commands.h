// The texts that set a folder's LastUpdate time: kTextHeader, kTextBody, then kTextExecute without
// a body. Each text is sent with its terminator, and no answer body is taken.
#pragma once

namespace orv::mail_client::wire {

inline constexpr char kMailTextHeader[] = "PROCESS MailAPI\r\nFUNCTION Cache";
inline constexpr char kNetworkTextHeader[] = "PROCESS MailAPI\r\nFUNCTION VunMail";

// Filled with the clock's tick, the folder's name and the store's name for the mail account. The
// names hold no CR or LF, but may hold commas.
inline constexpr char kMailLastUpdateFormat[] =
    "LastUpdate=%lld\r\nWHERE FolderName,=,%s\r\nACCOUNT %s\r\nTABLE Folder";
inline constexpr char kNetworkLastUpdateFormat[] =
    "LastUpdate=%lld\r\nWHERE FolderName,=,%s\r\nTABLE Folder";

}  // namespace orv::mail_client::wire
