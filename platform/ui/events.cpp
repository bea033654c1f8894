/*
 * Runs event handlers under a nesting count and holds focus changes in a queue until that count is
 * back at zero. Raise and FocusTo both end by trying Deliver, which empties the queue one move at
 * a time and runs handlers that may queue more. The state is plain file-level variables, so calls
 * belong on one thread.
 */
#include "platform/ui/events.h"

#include <algorithm>
#include <deque>

namespace ui::events {

namespace {

int depth = 0;
bool delivering = false;
FocusTarget* focused = nullptr;
int requests = 0;
std::deque<FocusTarget*> pending;
Watcher* watcher = nullptr;

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard() { --depth; }
};

void Call(const std::function<void()>& handler)
{
    if (!handler) return;
    const std::function<void()> copy = handler;  // the handler may replace itself
    DepthGuard guard;
    copy();
}

void Deliver()
{
    // Handlers run by the loop below may ask for focus too; their moves join the queue and the
    // running loop takes them.
    if (delivering || depth > 0) return;
    // A handler that throws (a test's unscripted box) leaves no delivery running.
    struct DeliveringGuard {
        DeliveringGuard() { delivering = true; }
        ~DeliveringGuard() { delivering = false; }
    } running;
    int moves = 0;
    while (!pending.empty()) {
        FocusTarget* to = pending.front();
        pending.pop_front();
        if (to == focused) continue;
        if (++moves > kMaxFocusMoves) {
            pending.clear();  // handlers keep taking the focus from each other: stop here
            break;
        }
        FocusTarget* from = focused;
        focused = to;
        if (from) Call(from->LostFocus);
        if (focused != to) continue;  // LostFocus moved it on
        to->FocusArriving();
        Call(to->GotFocus);
        if (watcher && focused == to) {
            DepthGuard guard;
            watcher->GotFocus(to->AsControl());
        }
    }
}

}  // namespace

void Raise(const std::function<void()>& handler)
{
    Call(handler);
    if (depth == 0) Deliver();
}

bool InHandler() { return depth > 0; }

void FocusTo(FocusTarget* to)
{
    if (to == nullptr) return;
    ++requests;
    // Compares with where the focus will end up: with A focused and B queued, asking for B adds
    // nothing, asking for A queues A.
    if (pending.empty() ? to != focused : pending.back() != to) pending.push_back(to);
    if (depth == 0) Deliver();
}

int FocusRequests() { return requests; }

ControlBase* Focused() { return focused ? &focused->AsControl() : nullptr; }

void Forget(FocusTarget* control)
{
    // The queue holds plain pointers, so entries must go before the control does.
    pending.erase(std::remove(pending.begin(), pending.end(), control), pending.end());
    if (focused == control) focused = nullptr;
}

void SetWatcher(Watcher* w) { watcher = w; }

Watcher* CurrentWatcher() { return watcher; }

}  // namespace ui::events
