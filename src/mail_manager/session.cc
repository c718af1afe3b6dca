#include "mail_manager/session.h"

#include "mail_manager/diagnostics.h"
#include "mail_manager/resources.h"
#include "platform/profile.h"

namespace orv::mail_manager {

bool MayRead(MsgsFunction kind) {
  if (kind != MsgsFunction::kVunMail) return true;
  const int32_t state = platform::QuerySignIn();
  if (state != platform::kSignedIn) ORV_MSGS_ERROR("orvZqManagerIsSignin() failed. ret=%d", state);
  return state == platform::kSignedIn;
}

bool MsgsSession::Open() {
  if (!MayRead(function_)) return false;
  const oyl::OylString path = getDbPath(function_);
  if (!lpDbWrapper_.open(path) && function_ != MsgsFunction::kConfig) {
    ORV_MSGS_ERROR("mss->lpDbWrapper->open(%s) failed.", path.c_str());
    return false;
  }
  manager_ = MakeManager(function_, &lpDbWrapper_);
  return manager_ != nullptr;
}

}  // namespace orv::mail_manager
