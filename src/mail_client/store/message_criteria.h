// Turns a caller's sort keys and filters into those of a search.
#pragma once

#include <cstdint>
#include <span>

#include "mail_client/query_params.h"
#include "mail_client/state/client_state.h"
#include "mail_client/store/search.h"

namespace orv::mail_client {

// Listings and counts differ in how they compare UIDs, and in their code for an unknown filter.
enum class QueryKind { kListing, kCount };

// kErrFailed for an unknown code or order.
[[nodiscard]] int32_t AddSortKeys(const Session& session, std::span<const MailSortKey> keys,
                                  Search& search);

// Converts the values in the arena, which it resets.
[[nodiscard]] int32_t AddFilters(ClientState& client, std::span<const MailParamEntry> filters,
                                 QueryKind kind, Search& search);

}  // namespace orv::mail_client
