/*
 * Creates the shared manager on the first Instance call.
 */
#include "services/ads/mediation_manager.h"

namespace Quill::Internal {

MediationManager& MediationManager::Instance() {
    static MediationManager instance;
    return instance;
}

} // namespace Quill::Internal
