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

Runtime::Routine WaitForAsset(Runtime::ResourceRequestPtr request, TaskSource<std::shared_ptr<Runtime::Asset>> done) {
    co_await Runtime::AsyncOperationPtr(request);
    done.TrySetResult(request->asset());
}

} // namespace

SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> RoutineAwaitExtensions::GetAwaiter(Runtime::AsyncOperationPtr operation) {
    TaskSource<Runtime::AsyncOperationPtr> done;
    SimpleRoutineAwaiter<Runtime::AsyncOperationPtr> awaiter(done.task());
    Thread::RunOnLibraryThread([operation, done] { Thread::Dispatch(WaitFor(operation, done)); });
    return awaiter;
}

SimpleRoutineAwaiter<std::shared_ptr<Runtime::Asset>> RoutineAwaitExtensions::GetAwaiter(Runtime::ResourceRequestPtr request) {
    TaskSource<std::shared_ptr<Runtime::Asset>> done;
    SimpleRoutineAwaiter<std::shared_ptr<Runtime::Asset>> awaiter(done.task());
    Thread::RunOnLibraryThread([request, done] { Thread::Dispatch(WaitForAsset(request, done)); });
    return awaiter;
}

} // namespace Quill
