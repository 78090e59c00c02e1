#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/task.h"

namespace Karvo::Manager {

/// One initialisation step: its logged name and the service call it awaits.
struct StartupStep {
    std::string name;
    std::function<Quill::Task<bool>()> initialize;
};

/// What start-up runs: the steps in order, then the registration of every service.
struct StartupPlan {
    std::vector<StartupStep> steps;
    std::function<void()> registerServices;
};

/// Pause after each step, so the loading bar visibly advances.
inline constexpr int kStepPauseMilliseconds = 100;

/// Runs start-up: logs "Begin Initialize Services", builds the plan (a failure there ends the task
/// before any step), then awaits each step strictly in order, counting it in `current` and
/// pausing 100 ms after it, registers the services, and logs the total. A failing step ends the
/// task at once: later steps and the registration never run.
Quill::Task<void> RunStartup(int& current, int& total, std::function<StartupPlan()> createServices);

} // namespace Karvo::Manager
