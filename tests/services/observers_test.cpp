/*
 * Exercises the observer list and the handle that undoes registrations in bulk. A manager gives
 * out integer ids and dispatches to what is registered, while a handle collects undo actions, and
 * Bind joins the two so that clearing the handle empties the manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "services/observer_handle.h"
#include "services/observer_manager.h"

namespace {

using Observer = std::function<void(int)>;

TEST(ObserverManagerTest, IdsCountUpAndAreNeverReused) {
    Quill::ObserverManager<Observer> manager;
    EXPECT_EQ(manager.AddObserver([](int) {}), 0);
    EXPECT_EQ(manager.AddObserver([](int) {}), 1);
    EXPECT_TRUE(manager.RemoveObserver(1));
    EXPECT_FALSE(manager.RemoveObserver(1));
    // Id 1 has just been freed, yet the next one is 2, so a stale id cannot remove a later
    // observer.
    EXPECT_EQ(manager.AddObserver([](int) {}), 2);
    int sum = 0;
    manager.AddObserver([&](int v) { sum += v; });
    manager.DispatchEvent([](Observer& o) { o(5); });
    EXPECT_EQ(sum, 5);
}

TEST(ObserverHandleTest, ClearUndoesInOrderOnceAndSkipsGuardsDisposedByHand) {
    std::vector<int> undone;
    Quill::ObserverHandle handle;
    handle.Add([&] { undone.push_back(1); });
    auto byHand = handle.Add([&] { undone.push_back(2); });
    handle.Add([&] { undone.push_back(3); });
    byHand->Dispose();
    // The second Dispose must do nothing, or 2 would be listed twice.
    byHand->Dispose();
    EXPECT_EQ(undone, (std::vector<int>{2}));
    handle.Clear();
    // Clear runs what is left in the order it was added, 1 then 3, and passes over the spent 2.
    EXPECT_EQ(undone, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(handle.size(), 0U);
    handle.Clear();
    EXPECT_EQ(undone.size(), 3U);
}

TEST(ObserverBinderTest, BoundObserversAreRemovedByTheHandle) {
    Quill::ObserverManager<Observer> manager;
    Quill::ObserverHandle handle;
    int calls = 0;
    handle.Bind<Observer>(manager).AddObserver([&](int) { ++calls; }).AddObserver([&](int) { ++calls; });
    manager.DispatchEvent([](Observer& o) { o(0); });
    EXPECT_EQ(calls, 2);
    handle.Clear();
    EXPECT_EQ(manager.size(), 0U);
}

} // namespace
