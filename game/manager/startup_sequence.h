#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/service_locator.h"
#include "game/manager/startup_progress.h"
#include "runtime/core/type_name.h"
#include "services/service_locator.h"
#include "services/task.h"

namespace Karvo::Manager {

/// One initialisation step: its logged name and the service call it awaits.
struct StartupStep {
    std::string name;
    std::function<Quill::Task<bool>()> initialize;
};

/// One registration made once every step has finished: what it registers and the call.
struct StartupRegistration {
    std::string name;
    std::function<void()> add;
};

/// What start-up runs: the steps in order, then the registrations in order. A new service is
/// one AddStep (where its initialisation belongs) and one Provide or AddService.
struct StartupPlan {
    std::vector<StartupStep> steps;
    std::vector<StartupRegistration> registrations;

    /// Appends the step `name` that awaits `service->Initialize()`.
    template <class S>
    void AddStep(std::string name, std::shared_ptr<S> service) {
        steps.push_back({std::move(name), [service] { return service->Initialize(); }});
    }
    /// Appends a registration in the library registry.
    template <class S>
    void Provide(std::shared_ptr<S> service) {
        registrations.push_back({Runtime::FullTypeName<S>(), [service] { Quill::ServiceLocator::Provide(service); }});
    }
    /// Appends a registration in the game registry, under S.
    template <class S>
    void AddService(std::shared_ptr<S> service) {
        registrations.push_back({Runtime::FullTypeName<S>(), [service] { ServiceLocator::AddService(service); }});
    }
};

/// Pause after each step, so the loading bar visibly advances.
inline constexpr int kStepPauseMilliseconds = 100;

/// Runs start-up: logs "Begin Initialize Services", builds the plan (a failure there ends the task
/// before any step, with `progress` at 0 of 0), starts `progress` at 0 of the plan's steps, then
/// awaits each step strictly in order, counting it in `progress` and pausing 100 ms after it,
/// makes the registrations, and logs the total. A failing step ends the task at once: later steps
/// and the registrations never run. The task keeps `progress` alive while it runs (null: nobody follows it).
Quill::Task<void> RunStartup(std::shared_ptr<StartupProgress> progress, std::function<StartupPlan()> createServices);

} // namespace Karvo::Manager
