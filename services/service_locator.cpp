/*
 * Holds the one registry instance, built on the first call.
 */
#include "services/service_locator.h"

namespace Quill {

Internal::ServiceLocatorImpl& ServiceLocator::Impl() {
    static Internal::ServiceLocatorImpl impl;
    return impl;
}

} // namespace Quill
