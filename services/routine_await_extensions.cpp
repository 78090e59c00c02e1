/*
 * Lets a task await an engine operation through a small coroutine that waits for it and then
 * passes on its error text. The callback owns the producing side of the awaiter's task, so the
 * awaiter completes when that callback runs.
 */
#include "services/routine_await_extensions.h"

#include "runtime/core/routine.h"
#include "services/thread.h"

namespace Quill {
namespace {

// Both parameters are taken by value, so the coroutine frame keeps them alive while it is
// suspended.
Runtime::Routine WaitFor(Runtime::AsyncOperationPtr operation, std::function<void(const std::string& error)> finished) {
    co_await operation;
    finished(operation->error());
}

} // namespace

void RoutineAwaitExtensions::Watch(Runtime::AsyncOperationPtr operation, std::function<void(const std::string& error)> finished) {
    if (!operation) {
        finished("Cannot await a missing engine operation");
        return;
    }
    Thread::RunOnLibraryThread([operation, finished = std::move(finished)]() mutable {
        Thread::Dispatch(WaitFor(operation, std::move(finished)));
    });
}

SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> RoutineAwaitExtensions::GetAwaiter(Runtime::AsyncOperationPtr operation) {
    return GetAwaiterReturnSelf(std::move(operation));
}

SimpleRoutineAwaiter<std::shared_ptr<Runtime::Asset>> RoutineAwaitExtensions::GetAwaiter(Runtime::ResourceRequestPtr request) {
    TaskSource<std::shared_ptr<Runtime::Asset>> done;
    SimpleRoutineAwaiter<std::shared_ptr<Runtime::Asset>> awaiter(done.task());
    // A missing or unreadable resource is an empty asset, never a failure.
    Watch(request, [request, done](const std::string& /*error*/) mutable { done.TrySetResult(request ? request->asset() : nullptr); });
    // May already be complete: a null request makes Watch call back at once.
    return awaiter;
}

} // namespace Quill
