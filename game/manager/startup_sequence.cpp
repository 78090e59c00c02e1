/*
 * Runs start-up as one coroutine: the plan is built, its steps are awaited one after another, and
 * only then do the registrations run. Progress and log lines are updated between steps.
 */
#include "game/manager/startup_sequence.h"

#include <chrono>
#include <sstream>

#include "runtime/core/log.h"
#include "services/task_extensions.h"

namespace Karvo::Manager {
namespace {

using WallClock = std::chrono::steady_clock;

std::string EndLine(const std::string& name, WallClock::time_point began) {
    const double ms = std::chrono::duration<double, std::milli>(WallClock::now() - began).count();
    std::ostringstream line;
    line << "End " << name << " [" << ms << " msec]";
    return line.str();
}

} // namespace

// Both parameters are taken by value so that the coroutine owns them across its suspensions.
Quill::Task<void> RunStartup(std::shared_ptr<StartupProgress> progress, std::function<StartupPlan()> createServices) {
    const std::string overall = "Initialize Services";
    Runtime::Log::Info("Begin " + overall);
    const auto began = WallClock::now();
    if (!progress) {
        progress = std::make_shared<StartupProgress>();
    }
    // Clears the counts of any earlier run before the plan is built, since building it may throw.
    progress->Begin(0);
    StartupPlan plan = createServices();
    progress->Begin(static_cast<int>(plan.steps.size()));
    for (const StartupStep& step : plan.steps) {
        Runtime::Log::Info("Begin " + step.name);
        const auto stepBegan = WallClock::now();
        co_await step.initialize();
        progress->StepDone();
        // Logged before the pause, so a step's time leaves the pause out; the overall time
        // includes it, at about 300 ms for three steps.
        Runtime::Log::Info(EndLine(step.name, stepBegan));
        co_await Quill::Delay(kStepPauseMilliseconds);
    }
    // No service is reachable through a registry before every step has finished.
    for (const StartupRegistration& registration : plan.registrations) {
        registration.add();
    }
    Runtime::Log::Info(EndLine(overall, began));
}

} // namespace Karvo::Manager
