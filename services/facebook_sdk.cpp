/*
 * Holds one unowned process-wide SDK pointer, null until Install; the latest call wins.
 */
#include "services/facebook_sdk.h"

namespace Quill {
namespace {
IFacebookSdk* g_sdk = nullptr;
} // namespace

void FacebookSdk::Install(IFacebookSdk* sdk) { g_sdk = sdk; }

IFacebookSdk* FacebookSdk::instance() { return g_sdk; }

} // namespace Quill
