// The protocol is the client's; the service answers with the same types.
#pragma once

#include <string>

#include "mail_client/wire/commands.h"
#include "oyl/text/fixed_text.h"
#include "service/failure.h"

namespace orv::service {

namespace wire = mail_client::wire;

// The text of a request's field. Throws when it lacks its terminator.
template <size_t N>
std::string TextOf(const oyl::FixedText<N>& field) {
  if (!field.IsTerminated()) throw Failure("a text has no terminator");
  return std::string(field.view());
}

}  // namespace orv::service
