#include "services/routine_await_extensions.h"

#include "runtime/core/routine.h"

namespace Quill {
namespace {

Runtime::Routine WaitFor(Runtime::AsyncOperationPtr operation, SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> awaiter) {
    co_await operation;
    std::exception_ptr failure;
    if (!operation->error().empty()) {
        failure = std::make_exception_ptr(Runtime::Error(operation->error()));
    }
    awaiter.Complete(operation, failure);
}

} // namespace

SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> RoutineAwaitExtensions::GetAwaiter(Runtime::AsyncOperationPtr operation) {
    SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> awaiter;
    Thread::RunOnLibraryThread([operation, awaiter] { Thread::Dispatch(WaitFor(operation, awaiter)); });
    return awaiter;
}

} // namespace Quill
