#include "game/manager/service_initor.h"

#include <memory>

#include "services/default_scene_loader.h"
#include "services/service_locator.h"

namespace Karvo::Manager {

Quill::Task<void> ServiceInitor::Initialize() {
    if (!initializationTask.valid()) {
        initializationTask = RunStartup(currentInitializationStep, totalInitializationSteps, &ServiceInitor::CreateServices);
    }
    return initializationTask;
}

float ServiceInitor::InitializationProgress() {
    if (totalInitializationSteps == 0) {
        return 0.0F;
    }
    return static_cast<float>(currentInitializationStep) / static_cast<float>(totalInitializationSteps);
}

void ServiceInitor::ResetForNewProcess() {
    initializationTask = {};
    totalInitializationSteps = 0;
    currentInitializationStep = 0;
}

StartupPlan ServiceInitor::CreateServices() {
    // Services are created in their documented order; each step joins as its service lands.
    auto sceneLoader = std::make_shared<Quill::DefaultSceneLoader>();

    StartupPlan plan;
    plan.steps = {
        {"InitializeSceneLoader", [sceneLoader] { return sceneLoader->Initialize(); }},
    };
    plan.registerServices = [sceneLoader] {
        // No service is reachable through a registry before every step has finished.
        Quill::ServiceLocator::Provide(sceneLoader);
    };
    return plan;
}

} // namespace Karvo::Manager
