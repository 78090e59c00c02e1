#include "services/routine_await_extensions.h"

#include "runtime/core/errors.h"
#include "runtime/core/routine.h"
#include "services/thread.h"

namespace Quill {
namespace {

Runtime::Routine WaitFor(Runtime::AsyncOperationPtr operation, TaskSource<Runtime::AsyncOperationPtr> done) {
    co_await operation;
    if (!operation->error().empty()) {
        done.TrySetException(std::make_exception_ptr(Runtime::Error(operation->error())));
    } else {
        done.TrySetResult(operation);
    }
}

} // namespace

SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> RoutineAwaitExtensions::GetAwaiter(Runtime::AsyncOperationPtr operation) {
    TaskSource<Runtime::AsyncOperationPtr> done;
    SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> awaiter(done.task());
    Thread::RunOnLibraryThread([operation, done] { Thread::Dispatch(WaitFor(operation, done)); });
    return awaiter;
}

} // namespace Quill
